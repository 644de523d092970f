#include "content/atlas/tendons.h"

#include <algorithm>
#include <numeric>

namespace Content {
namespace {

constexpr Color TendonColor = Color::Hex(0xE6DCCB);
constexpr float ShortestMuscle = 0.13f, SliceHeight = 0.006f, AnkleHeight = 0.085f;

/// The area of each level slice, from the bottom up: what the surface below it has opened and not closed again.
std::vector<float> CrossSections(const Mesh& mesh, const Bounds& bounds) {
    std::vector<float> areas(std::size_t(bounds.Size().y / SliceHeight) + 2);
    for (const auto& triangle : mesh.triangles) {
        const float slice = std::max(0.f, (mesh.Center(triangle).y - bounds.min.y) / SliceHeight);
        areas[std::size_t(slice)] -= mesh.AreaNormal(triangle).y / 2;
    }
    std::partial_sum(areas.begin(), areas.end(), areas.begin());
    return areas;
}

} // namespace

void PaintTendons(Structure& muscle) {
    Mesh& mesh = muscle.mesh;
    const Bounds bounds = mesh.GetBounds();
    const Vec3 size = bounds.Size();
    if (size.y < ShortestMuscle || size.y < 1.6f * std::max(size.x, size.z)) return;

    // A slice counts as thick as the thickest between it and the nearer end, so that only the ends turn pale.
    auto areas = CrossSections(mesh, bounds);
    // Below the ankle the leg's tendons run level, where slices would take them for thick.
    for (std::size_t slice = 0; slice < areas.size() && bounds.min.y + slice * SliceHeight < AnkleHeight; ++slice)
        areas[slice] = 0;
    const auto belly = std::ranges::max_element(areas);
    if (*belly <= 0) return;
    const auto larger = [](float a, float b) { return std::max(a, b); };
    std::partial_sum(areas.begin(), belly, areas.begin(), larger);
    std::partial_sum(areas.rbegin(), std::reverse_iterator(belly), areas.rbegin(), larger);

    mesh.colors.clear();
    for (const Vec3& position : mesh.positions) {
        const float slice = std::max(0.f, (position.y - bounds.min.y) / SliceHeight - 0.5f);
        const float area = std::lerp(areas[std::size_t(slice)], areas[std::size_t(slice) + 1], glm::fract(slice));
        mesh.colors.push_back(Engine::Lerp(TendonColor, muscle.color, glm::smoothstep(0.12f, 0.36f, area / *belly)));
    }
}

} // namespace Content
