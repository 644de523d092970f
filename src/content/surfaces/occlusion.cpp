#include "content/surfaces/occlusion.h"

#include "content/surfaces/voxel_grid.h"
#include "engine/core/workers.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <set>

namespace Content {
namespace {

constexpr float GridCells = 60e6f;
constexpr int RayCount = 16;
constexpr float Contrast = 1.5f;
/// In cells. Rays start above the surface, clear of the cells that it fills itself.
constexpr float Lift = 1.5f, Probes[] = {1, 2.2f, 4, 7, 11, 17};
/// The share of the light that still reaches the deepest crease. Tissue lets red through best.
const Vec3 DeepestShade{0.22f, 0.15f, 0.13f};

/// Spread evenly over the half sphere about +z, weighted as diffuse light is.
std::array<Vec3, RayCount> RayDirections() {
    std::array<Vec3, RayCount> directions;
    for (int i = 0; i < RayCount; ++i) {
        const float radius = std::sqrt((i + 0.5f) / RayCount),
                    angle = i * glm::two_pi<float>() / glm::golden_ratio<float>();
        directions[i] = {radius * std::cos(angle), radius * std::sin(angle), std::sqrt(1 - radius * radius)};
    }
    return directions;
}

float Openness(const VoxelGrid& grid, Vec3 position, Vec3 normal) {
    static const auto directions = RayDirections();
    const Vec3 tangent = glm::normalize(glm::cross(normal, std::abs(normal.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    const glm::mat3 basis(tangent, glm::cross(normal, tangent), normal);
    const Vec3 start = grid.ToCells(position) + normal * Lift;
    float blocked = 0;
    for (const Vec3& direction : directions) {
        const Vec3 ray = basis * direction;
        for (const float distance : Probes) {
            if (!grid.IsFilled(start.x + ray.x * distance, start.y + ray.y * distance, start.z + ray.z * distance))
                continue;
            blocked += 1 - distance / 32;
            break;
        }
    }
    return 1 - blocked / RayCount;
}

/// Evens out the noise of the grid and of the few rays.
void Smooth(std::vector<float>& values, const Surface& surface) {
    std::vector<float> sums = values, weights(values.size(), 1);
    for (const auto& triangle : surface.levels[0].triangles) {
        const float mean = (values[triangle[0]] + values[triangle[1]] + values[triangle[2]]) / 3;
        for (const auto corner : triangle) {
            sums[corner] += mean;
            weights[corner] += 1;
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = sums[i] / weights[i];
}

/// Anything can be taken out of the body, so even a buried structure must show its colour somewhere.
float Brightening(std::vector<float> openness) {
    const auto bright = openness.begin() + openness.size() * 4 / 5;
    std::ranges::nth_element(openness, bright);
    return std::max(0.f, 0.8f - *bright);
}

void Shade(Surface& surface, const VoxelGrid& grid, Vec3 deepestShade) {
    std::vector<float> openness(surface.positions.size());
    for (std::size_t i = 0; i < openness.size(); ++i)
        openness[i] = Openness(grid, surface.positions[i], surface.normals[i]);
    Smooth(openness, surface);
    const float brightening = Brightening(openness);
    for (std::size_t i = 0; i < openness.size(); ++i)
        surface.colors[i] *= Engine::Lerp(deepestShade, Vec3(1), std::pow(openness[i] + brightening, Contrast));
}

} // namespace

void BakeOcclusion(std::span<const OccludedSurface> surfaces, float strength) {
    if (surfaces.empty()) return;
    Bounds bounds = surfaces[0].surface->GetBounds();
    std::set<int, std::greater<>> levels;
    for (const auto& entry : surfaces) {
        bounds.Encapsulate(entry.surface->GetBounds());
        levels.insert(entry.level);
    }
    // Shadows reach some cells far, so a small model gets fewer cells to keep them from shrinking to nothing.
    const float share = std::clamp(glm::length(bounds.Size()) / 1.8f, 0.f, 1.f);
    VoxelGrid grid(bounds, GridCells * std::max(share * share, 0.08f));
    for (const int level : levels) {
        Engine::ParallelFor(surfaces.size(), [&](std::size_t i) {
            const Surface& surface = *surfaces[i].surface;
            if (surfaces[i].level == level && surfaces[i].castsShadow)
                grid.Fill(surface.positions, surface.LevelWithin(grid.CellSize() / 3).triangles);
        });
        Engine::ParallelFor(surfaces.size(), [&](std::size_t i) {
            if (surfaces[i].level == level && surfaces[i].castsShadow)
                Shade(*surfaces[i].surface, grid, glm::mix(Vec3(1), DeepestShade, strength));
        });
    }
}

} // namespace Content
