/*
 * Starts with the map that takes one bounding box to the other and refines it in twenty rounds. A
 * round pairs the moved source samples with their nearest targets, and the targets with their
 * nearest moved samples, then solves for the affine map that fits all these pairs best by least
 * squares.
 */
#include "content/surfaces/affine_fit.h"

#include <glm/gtx/norm.hpp>
#include <glm/gtx/transform.hpp>

#include <algorithm>

namespace Content {
namespace {

/// Enough points to give the map, and few enough to pair them by brute force.
std::vector<Vec3> Samples(std::span<const Vec3> points) {
    constexpr std::size_t count = 1200;
    std::vector<Vec3> samples;
    // Rounding the step up keeps it above zero and the samples at 1200 or fewer: 3000 points give
    // a step of 3 and 1000 samples.
    for (std::size_t i = 0; i < points.size(); i += points.size() / count + 1) samples.push_back(points[i]);
    return samples;
}

std::size_t Nearest(const std::vector<Vec3>& points, Vec3 to) {
    return std::ranges::min_element(points, {}, [to](Vec3 point) { return glm::distance2(point, to); }) -
           points.begin();
}

} // namespace

Mat4 FitAffine(std::span<const Vec3> from, std::span<const Vec3> to) {
    if (from.empty() || to.empty()) return Mat4(1);
    const Bounds fromBounds = BoundsOf(from), toBounds = BoundsOf(to);
    Mat4 map = glm::translate(toBounds.Center()) * glm::scale(toBounds.Size() / fromBounds.Size()) *
               glm::translate(-fromBounds.Center());
    const auto sources = Samples(from), targets = Samples(to);
    for (int round = 0; round < 20; ++round) {
        std::vector<Vec3> moved;
        for (const Vec3 source : sources) moved.push_back(map * Engine::Vec4(source, 1));
        glm::dmat4 targetsBySources(0), sourcesBySources(0);
        const auto pair = [&](Vec3 source, Vec3 target) {
            targetsBySources += glm::outerProduct(glm::dvec4(target, 1), glm::dvec4(source, 1));
            sourcesBySources += glm::outerProduct(glm::dvec4(source, 1), glm::dvec4(source, 1));
        };
        for (std::size_t i = 0; i < sources.size(); ++i) pair(sources[i], targets[Nearest(targets, moved[i])]);
        for (const Vec3 target : targets) pair(sources[Nearest(moved, target)], target);
        // The sums pair targets with the sources as they were before moving, so the solution
        // replaces the map of the last round instead of being multiplied onto it.
        map = Mat4(targetsBySources * glm::inverse(sourcesBySources));
    }
    return map;
}

} // namespace Content
