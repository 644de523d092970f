#pragma once

#include "content/model/mesh.h"

#include <optional>

namespace Content {

class TableLine;

/// Picks out part of a bone's surface by rules relative to the bone itself, so that one rule fits both the built-in
/// bone and the atlas's. It measures outward from the midline, backward and upward, and so serves either side.
struct RegionRule {
    Bounds share{Vec3(0), Vec3(1)}; ///< Of the bone's extent.
    bool oval = false;              ///< Rounds off the corners of that share.
    std::optional<Vec3> toward;     ///< Only what lies within `reach` of the point furthest this way.
    float reach = 0;                ///< Metres.
    bool flat = false;              ///< The reach is measured along `toward` alone.
    std::optional<Vec3> facing;     ///< Only what faces this way, give or take `spread`.
    float spread = 0;               ///< Degrees.

    /// Takes its options from a line; assets/body/skeleton/subparts.rules explains them.
    static RegionRule Read(TableLine& line);
};

/// A rule fitted to one bone.
class BoneRegion {
public:
    BoneRegion(const RegionRule& rule, const Mesh& bone);

    bool Contains(Vec3 position, Vec3 normal) const;

private:
    bool IsInShare(Vec3 point) const;
    bool IsInReach(Vec3 point) const;

    RegionRule _rule;
    Bounds _box;
    std::optional<Vec3> _anchor;
};

} // namespace Content
