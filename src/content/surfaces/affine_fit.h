#pragma once

#include "content/model/mesh.h"

#include <span>

namespace Content {

/// The affine map that best lays the points of one surface on those of another, such as a bone or a limb of one
/// person on the same part of another: first box on box, then by iterated closest points. Pairs are formed both ways,
/// which keeps the map from shrinking the surface, so each set must cover the same part of the two.
Mat4 FitAffine(std::span<const Vec3> from, std::span<const Vec3> to);

} // namespace Content
