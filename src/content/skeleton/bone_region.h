#pragma once

#include "content/model/mesh.h"

#include <optional>

namespace Content {

class TableLine;

/// Picks out part of a bone's surface by rules relative to the bone itself, so that one rule fits both the built-in
/// bone and the atlas's. It measures outward from the midline, backward and upward, and so serves either side.
struct RegionRule {
    Bounds share{Vec3(0), Vec3(1)}; ///< Of the bone's extent.
    std::optional<Vec3> toward;     ///< Only what lies within `reach` of the point furthest this way.
    float reach = 0;                ///< Metres.
    std::optional<Vec3> facing;     ///< Only what faces this way, give or take `spread`.
    float spread = 0;               ///< Degrees.

    /// Takes the options `out`, `back`, `up`, `toward`, `reach`, `facing` and `spread` from a table's line.
    static RegionRule Read(TableLine& line);
};

/// A rule fitted to one bone.
class BoneRegion {
public:
    BoneRegion(const RegionRule& rule, const Mesh& bone);

    bool Contains(Vec3 position, Vec3 normal) const;

private:
    RegionRule _rule;
    Bounds _box;
    std::optional<Vec3> _anchor;
};

} // namespace Content
