#pragma once

#include "content/model/mesh.h"

#include <functional>
#include <variant>

/// The elementary solids that fields are made of. Each tells its signed distance, negative inside: exactly or a
/// little too small, never much too large.
namespace Content {

struct Ellipsoid {
    Vec3 centre, radii;
};

struct RoundedBox {
    Vec3 centre, halfSize;
    float rounding = 0;
};

struct Cylinder {
    Vec3 from, to;
    float radius = 0, rounding = 0;
};

/// One straight stretch of a tube, with an elliptical section that changes from end to end.
struct TubeSegment {
    Vec3 origin;
    Vec3 along, across, through; ///< An orthonormal frame; the radii lie on the last two.
    float length = 0;
    Vec3 startRadii, endRadii; ///< Across, through, and how far the cap bulges along.
    float lead = 0;            ///< How far along from a point of the surface the section lies that touches it there.
};

/// One triangle of a plate, with half the plate's thickness at each corner.
struct Facet {
    Vec3 a, b, c;
    Vec3 radii;
};

/// All that lies on the side the normal points to.
using HalfSpace = Engine::Plane;

/// Any distance function.
struct CustomSolid {
    std::function<float(Vec3)> distance;
    Bounds bounds;
    float thinness = 1; ///< The radius of its thinnest part that matters.
};

using Solid = std::variant<Ellipsoid, RoundedBox, Cylinder, TubeSegment, Facet, HalfSpace, CustomSolid>;

/// What the mesher needs to know of a solid to choose its grid.
struct Measures {
    Bounds bounds;
    float area = 0;     ///< Roughly.
    float thinness = 0; ///< The smallest radius.
};

float Distance(const Solid& solid, Vec3 point);
Measures Measure(const Solid& solid);

} // namespace Content
