/*
 * Decides whether a point on a bone belongs to a region. Read takes the rule from a line, the
 * constructor fits it to one bone as a box and perhaps an anchor, and Contains then tests points
 * against both and against the facing. All of this happens in outward, backward and upward axes.
 */
#include "content/skeleton/bone_region.h"

#include "content/shapes/table_line.h"

namespace Content {
namespace {

/// A position or direction at `position`, from the pack's axes to outward, backward and upward.
Vec3 Anatomical(Vec3 vector, Vec3 position) {
    // The side comes from the position, not the vector: a normal with x = -1 gives 1 at x = -3 but
    // -1 at x = 3.
    return {position.x < 0 ? -vector.x : vector.x, -vector.z, vector.y};
}

} // namespace

RegionRule RegionRule::Read(TableLine& line) {
    // The reach is written in millimetres, so the default of 10 becomes 0.01; it matters only
    // together with `toward`.
    RegionRule rule{.oval = line.Flag("oval"),
                    .toward = line.VectorOption("toward"),
                    .reach = line.NumberOption("reach").value_or(10) / 1000,
                    .flat = line.Flag("flat"),
                    .facing = line.VectorOption("facing"),
                    .spread = line.NumberOption("spread").value_or(50)};
    for (int axis = 0; const std::string_view key : {"out", "back", "up"}) {
        const std::vector<float> range = line.Numbers(line.Option(key).value_or("0,1"));
        if (range.size() != 2 || range[0] >= range[1]) line.Fail(fmt::format("'{}' should be from,to", key));
        rule.share.min[axis] = range[0];
        rule.share.max[axis++] = range[1];
    }
    return rule;
}

BoneRegion::BoneRegion(const RegionRule& rule, const Mesh& bone) : _rule(rule) {
    const Bounds bounds = bone.GetBounds();
    Bounds extent{Anatomical(bounds.min, bounds.min), Anatomical(bounds.min, bounds.min)};
    extent.Encapsulate(Anatomical(bounds.max, bounds.max));
    // A bone across the midline from x = -4 to 3 has corners 4 and 3 outward, yet its surface
    // starts at 0.
    if (bounds.min.x < 0 && bounds.max.x > 0) extent.min.x = 0;
    // The margin keeps the outermost vertices inside, whatever the rounding.
    constexpr float Margin = 1e-5f;
    _box = {extent.min + extent.Size() * rule.share.min - Margin, extent.min + extent.Size() * rule.share.max + Margin};
    if (!rule.toward) return;
    // Needs the box first, because the anchor is the furthest vertex within the share, not of the
    // whole bone.
    for (const Vec3 position : bone.positions) {
        const Vec3 point = Anatomical(position, position);
        if ((!_anchor || glm::dot(point - *_anchor, *rule.toward) > 0) && _box.Contains(point)) _anchor = point;
    }
}

bool BoneRegion::Contains(Vec3 position, Vec3 normal) const {
    const Vec3 point = Anatomical(position, position);
    return IsInShare(point) && IsInReach(point) &&
           (!_rule.facing || Engine::Angle(Anatomical(normal, position), *_rule.facing) <= _rule.spread);
}

bool BoneRegion::IsInShare(Vec3 point) const {
    if (!_box.Contains(point)) return false;
    if (!_rule.oval) return true;
    // Axes whose whole extent is shared are left out, so limits on `out` and `back` alone give an
    // elliptical column of full height.
    const Vec3 isLimited = glm::lessThan(_rule.share.Size(), Vec3(1));
    return glm::length((point - _box.Center()) / _box.Extents() * isLimited) <= 1;
}

bool BoneRegion::IsInReach(Vec3 point) const {
    if (!_anchor) return true;
    const Vec3 gap = *_anchor - point;
    return (_rule.flat ? glm::dot(gap, Engine::Normalized(*_rule.toward)) : glm::length(gap)) <= _rule.reach;
}

} // namespace Content
