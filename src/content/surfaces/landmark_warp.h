#pragma once

#include "content/model/mesh.h"

#include <span>

namespace Content {

/// A smooth map of space that takes each of some points exactly to its partner and bends as little as it can between
/// them (a thin-plate spline), such as the features of one face laid on those of another. Away from the points it is
/// the affine map that best fits them, so points that are to stay put hold the rest of a surface where it is.
class LandmarkWarp {
public:
    /// Pairs `from[i]` with `to[i]`. Fewer than four pairs, or pairs that all lie in a plane, give no warp at all.
    LandmarkWarp(std::span<const Vec3> from, std::span<const Vec3> to);

    Vec3 operator()(Vec3 position) const;

private:
    std::vector<glm::dvec3> _centres, _weights;
    glm::dmat4x3 _affine{1}; ///< Of the position with a fourth coordinate of 1.
};

} // namespace Content
