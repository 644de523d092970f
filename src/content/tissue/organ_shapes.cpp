/*
 * Makes organ forms in two ways: as a distance function through stacked level sections, and as
 * pipe meshes whose knots are first rewritten. The solid keeps its own copy of the smoothed
 * sections, since it is measured long after it is made. The meshes get their ribs or beans purely
 * from the radii and places of the knots handed on.
 */
#include "content/tissue/organ_shapes.h"

#include <numbers>

namespace Content {
namespace {

/// Roughly the distance from the outline of the section at the point's own height.
float LevelDistance(const std::vector<Knot>& curve, float squareness, Vec3 point) {
    const auto height = [](const Knot& knot) { return knot.position.z; };
    // Needs heights in rising order. Leaving the first and last knot out of the search means that
    // there is always a knot on both sides, even for a point beyond the ends.
    const auto above = std::ranges::lower_bound(curve.begin() + 1, curve.end() - 1, point.z, {}, height);
    const Knot &low = above[-1], &high = *above;
    const float t = Engine::InverseLerp(height(low), height(high), point.z);
    const Vec2 radii = glm::mix(low.radii, high.radii, t);
    const Vec2 offset = glm::abs(Vec2(point - glm::mix(low.position, high.position, t))) / radii;
    // This is 1 on the outline. A point at 0.8 of both radii gives 1.13 with a squareness of 2, so
    // outside, but 0.95 with 4, so inside.
    const float reach = std::pow(std::pow(offset.x, squareness) + std::pow(offset.y, squareness), 1 / squareness);
    // Scaling by the smaller radius understates the distance along the longer one: with radii 10
    // and 5, a point at x = 20 gives 5, not 10.
    return (reach - 1) * std::min(radii.x, radii.y);
}

} // namespace

CustomSolid Loft(std::span<const Knot> sections, float squareness) {
    std::vector<Knot> curve = Spline(sections, 10);
    Bounds bounds{curve.front().position, curve.front().position};
    for (const auto& [centre, radii] : curve) bounds.Encapsulate(Bounds::Around(centre, Vec3(radii * 2.f, 0)));
    const auto distance = [curve = std::move(curve), squareness, bounds](Vec3 point) {
        constexpr float Rise = 6;
        const auto level = [&](float up) { return LevelDistance(curve, squareness, point + Vec3(0, 0, up)); };
        // Level distances overstate how far a sloping wall is, so the change between two heights
        // corrects them: 16 below and 4 above give a slope of -1 and 10 / 1.41 = 7.07. The bounds
        // then cut the solid off flat at its lowest and highest section.
        const float below = level(-Rise), above = level(Rise), slope = (above - below) / (2 * Rise);
        return std::max({(below + above) / 2 / std::hypot(1.f, slope), bounds.min.z - point.z, point.z - bounds.max.z});
    };
    return {distance, bounds, std::min(bounds.Extents().x, bounds.Extents().y)};
}

Mesh RibbedPipe(const SweepPath& path, const Ribbing& ribbing) {
    const std::vector<Knot> curve = Spline(path.knots, 200);
    SweepPath ribbed{.across = path.across, .straight = true};
    std::vector<float> grooves;
    float covered = 0;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        if (i > 0) covered += glm::distance(curve[i - 1].position, curve[i].position);
        // Keeps a knot at every sixth of the spacing, and always the curve's last point, so that
        // the pipe runs its full length.
        if (covered < ribbing.spacing * float(grooves.size()) / 6 && i + 1 < curve.size()) continue;
        // Over six knots this runs 0, 0.13, 0.5, 1, 0.5, 0.13, so each spacing has one groove, at
        // its middle.
        grooves.push_back(1 - std::abs(std::sin(std::numbers::pi_v<float> * float(grooves.size() + 3) / 6)));
        ribbed.knots.push_back({curve[i].position, curve[i].radii * (1 - ribbing.depth * grooves.back())});
    }
    Mesh mesh = Pipe(ribbed, ribbing.colour);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // Each point takes the colour of its nearest knot; `grooves` and the knots are filled in
        // pairs and share an index.
        const auto nearest = std::ranges::min_element(
            ribbed.knots, {}, [&](const Knot& knot) { return glm::distance(knot.position, mesh.positions[i]); });
        mesh.colors[i] = Engine::Lerp(ribbing.colour, ribbing.grooveColour, grooves[nearest - ribbed.knots.begin()]);
    }
    return mesh;
}

Mesh NodeChain(const SweepPath& path, Color colour) {
    SweepPath vessel = path;
    for (Knot& knot : vessel.knots) knot.radii = Vec2(0.6f);
    Mesh mesh = Pipe(vessel, colour);
    const std::size_t last = path.knots.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const auto& [centre, radii] = path.knots[i];
        // The end knots have one neighbour and take their heading from that alone. The path must
        // not be empty, or `last` would wrap around.
        const Vec3 heading = path.knots[std::min(i + 1, last)].position - path.knots[i ? i - 1 : 0].position;
        const Vec3 along = Engine::Normalized(heading) * radii.x;
        mesh.Append(Pipe({.knots = {{centre - along * 0.8f, radii * 0.75f},
                                    {centre, radii},
                                    {centre + along * 0.8f, radii * 0.75f}}},
                         colour));
    }
    return mesh;
}

} // namespace Content
