/*
 * Grows the paths of fine branches without drawing them. Irregularity comes from one fixed
 * sequence of scattered points, so the same input gives the same branches. Twigs are set along the
 * trunk's smooth curve, while a tree scatters its tips first and then splits them in two, over and
 * over, with a path for each half.
 */
#include "content/tissue/branches.h"

#include <numeric>

namespace Content {
namespace {

constexpr float Finest = 0.45f;

/// The n-th of a sequence of points that covers the cube from -1 to 1 evenly, the same on every run.
Vec3 Scattered(int n) {
    return glm::fract(Vec3(0.8191725f, 0.6710436f, 0.5497005f) * float(n) + 0.5f) * 2.f - 1.f;
}

// Halves the tips across their widest axis, reordering them in place, and recurses until a half
// holds one tip, which its branch reaches exactly. Radii shrink at each fork: from 2 with 8 tips
// they end at 1.36, 0.92 and then 0.45, as 0.37 is under the floor.
void Fork(const Knot& from, Vec3 heading, std::span<Vec3> tips, std::vector<SweepPath>& branches) {
    Bounds spread{tips.front(), tips.front()};
    for (const Vec3 tip : tips) spread.Encapsulate(tip);
    const Vec3 size = spread.Size();
    const int axis = size.x > std::max(size.y, size.z) ? 0 : size.y > size.z ? 1 : 2;
    std::ranges::sort(tips, {}, [axis](Vec3 tip) { return tip[axis]; });

    for (const std::span<Vec3> half : {tips.first(tips.size() / 2), tips.subspan(tips.size() / 2)}) {
        if (half.empty()) continue;
        const bool isLast = half.size() == 1;
        const Vec3 goal = std::accumulate(half.begin(), half.end(), Vec3()) / float(half.size());
        const Knot to{glm::mix(from.position, goal, isLast ? 1.f : 0.55f),
                      glm::max(from.radii * (isLast ? 0.4f : 0.68f), Finest)};
        // The push along the parent's heading lets a branch set out the way its parent ran before
        // it turns.
        const Vec3 bend =
            glm::mix(from.position, to.position, 0.45f) + heading * (0.12f * glm::distance(from.position, to.position));
        branches.push_back({.knots = {{from.position, from.radii * 0.85f}, {bend, to.radii * 1.1f}, to}});
        if (!isLast) Fork(to, Engine::Normalized(to.position - bend), half, branches);
    }
}

} // namespace

std::vector<SweepPath> Twigs(const SweepPath& trunk, int count, float length) {
    const std::vector<Knot> curve = Spline(trunk.knots, 16);
    std::vector<SweepPath> twigs;
    for (int i = 1; i <= count; ++i) {
        // Dividing by count + 1 keeps off both ends, so a next point exists to aim at: 33 points
        // and three twigs give 8, 16 and 24.
        const std::size_t at = (curve.size() - 1) * std::size_t(i) / std::size_t(count + 1);
        const auto& [start, radii] = curve[at];
        const Vec3 along = Engine::Normalized(curve[at + 1].position - start) * length;
        const Vec3 out = Engine::Normalized(glm::cross(along, Scattered(i))) * length;
        const Vec2 base = glm::clamp(radii * 0.45f, Finest, 1.4f);
        twigs.push_back({.knots = {{start, base},
                                   {start + along * 0.4f + out * 0.45f, base * 0.8f},
                                   {start + along * 1.3f + out * 0.75f, Vec2(Finest)}}});
    }
    return twigs;
}

std::vector<SweepPath> Tree(const Knot& root, const Ellipsoid& territory, int ends) {
    std::vector<Vec3> tips;
    // Points outside the unit ball are dropped, so that the scaled tips fill the ellipsoid and not
    // its box.
    for (int n = 1; std::ssize(tips) < ends; ++n)
        if (const Vec3 point = Scattered(n); glm::length(point) < 1)
            tips.push_back(territory.centre + point * territory.radii);
    std::vector<SweepPath> branches;
    if (!tips.empty()) Fork(root, Engine::Normalized(territory.centre - root.position), tips, branches);
    return branches;
}

} // namespace Content
