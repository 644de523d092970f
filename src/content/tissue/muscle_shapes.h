#pragma once

#include "content/shapes/sweeps.h"

/// The two forms that muscles take, with fibres that show as streaks and tendons that show pale.
namespace Content {

/// A spindle along the path. Its ends are tendon for as far as they are thin.
Mesh MuscleBelly(const SweepPath& path, Color colour);

struct MuscleSheetSetup {
    /// Two or more curves side by side, each of two or more points from origin to insertion.
    std::vector<std::vector<Knot>> fibres;
    float thickness = 1; ///< In the middle; the edges are thinner.
    Color colour;
    Vec2 tendon;              ///< The shares of the length that are tendon, at the origin and at the insertion.
    std::vector<float> bands; ///< Where tendinous intersections cross, as shares of the length.
};

/// A closed, cushion-like surface that spans the fibres.
Mesh MuscleSheet(const MuscleSheetSetup& setup);

} // namespace Content
