#pragma once

#include "content/shapes/solids.h"

#include <span>

/// Shapes that follow splines: tubes and plates as solids for a field, and pipes directly as triangles.
namespace Content {

/// A point that a spline passes through, with the radii of the section there.
struct Knot {
    Vec3 position;
    Vec2 radii;
};

struct SweepPath {
    std::vector<Knot> knots; ///< Two or more.
    Vec3 across{1, 0, 0};    ///< Where the first radius lies.
    bool straight = false, closed = false;
};

/// `steps` knots for each span of a smooth curve through the given ones. The radii never overshoot.
std::vector<Knot> Spline(std::span<const Knot> knots, int steps, bool closed = false);

std::vector<Solid> Tube(const SweepPath& path);
/// `rows` are two or more, of equal length; a knot's first radius is half the thickness.
std::vector<Solid> Plate(const std::vector<std::vector<Knot>>& rows);
/// A closed surface with rounded ends.
Mesh Pipe(const SweepPath& path, Color colour);

} // namespace Content
