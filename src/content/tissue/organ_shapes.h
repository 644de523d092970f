#pragma once

#include "content/shapes/sweeps.h"

/// Forms of organs that tubes and balls do not give.
namespace Content {

/// A solid through level sections that rise from knot to knot, with their radii along x and y. A `squareness` of 2
/// makes them ellipses, and a greater one fills their corners out, as a chest does.
CustomSolid Loft(std::span<const Knot> sections, float squareness);

struct Ribbing {
    float spacing = 10;
    float depth = 0.2f; ///< As a share of the radius.
    Color colour, grooveColour;
};

/// A pipe that is drawn in at even distances: the pouches of the colon, the rings of the windpipe.
Mesh RibbedPipe(const SweepPath& path, const Ribbing& ribbing);

/// A bean at each knot, strung on a fine vessel.
Mesh NodeChain(const SweepPath& path, Color colour);

} // namespace Content
