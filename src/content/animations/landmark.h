#pragma once

#include "content/skeleton/bone_region.h"

namespace Content {

/// A point of a bone that a joint turns about.
struct Landmark {
    RegionRule region;
    bool isBall = false; ///< The centre of the sphere that fits the region, instead of the middle of its bounds.

    /// In the pack's frame; none if the rule picks nothing of this bone.
    std::optional<Vec3> Locate(const Mesh& bone) const;
};

} // namespace Content
