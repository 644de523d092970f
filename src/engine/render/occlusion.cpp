/*
 * Darkens vertex colours in creases by filling a voxel grid with the surfaces and probing it with
 * short rays from each vertex. `BakeOcclusion` takes the levels from the highest number down and
 * keeps adding to one grid, so a surface meets its own level and the deeper ones but not those
 * above. Within a level the order is fixed: fill, probe, smooth, find the brightening, then shade.
 * Openness, from near 0 for buried to 1 for free, is what passes between these steps.
 */
#include "engine/render/occlusion.h"

#include "engine/core/workers.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtx/hash.hpp>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_map>

namespace Engine {
namespace {

constexpr int RayCount = 16;
// As an exponent above 1 it deepens middling shade: an openness of 0.5 counts as about 0.35.
constexpr float Contrast = 1.5f;
/// In cells. Rays start above the surface, clear of the cells that it fills itself.
constexpr float Lift = 1.5f, Probes[] = {1, 2.2f, 4, 7, 11, 17};
/// The share of the light that still reaches the deepest crease. Tissue lets red through best.
const Vec3 DeepestShade{0.22f, 0.15f, 0.13f};

/// Spread evenly over the half sphere about +z, weighted as diffuse light is.
std::array<Vec3, RayCount> RayDirections() {
    std::array<Vec3, RayCount> directions;
    for (int i = 0; i < RayCount; ++i) {
        // The square root spreads points evenly over a disc, and lifting them onto the half sphere
        // gives the diffuse weighting. The half keeps the radius between about 0.18 and 0.98, so
        // no ray lies flat along the surface. Turning by the golden ratio keeps successive rays
        // from lining up.
        const float radius = std::sqrt((i + 0.5f) / RayCount),
                    angle = i * glm::two_pi<float>() / glm::golden_ratio<float>();
        directions[i] = {radius * std::cos(angle), radius * std::sin(angle), std::sqrt(1 - radius * radius)};
    }
    return directions;
}

float Openness(const VoxelGrid& grid, Vec3 position, Vec3 normal) {
    static const auto directions = RayDirections();
    // The helper axis changes when the normal is nearly vertical, since a cross product of
    // parallel vectors has no direction to normalise.
    const Vec3 tangent = glm::normalize(glm::cross(normal, std::abs(normal.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    const glm::mat3 basis(tangent, glm::cross(normal, tangent), normal);
    // From here on lengths are in cells, as `Lift` and `Probes` are.
    const Vec3 start = grid.ToCells(position) + normal * Lift;
    float blocked = 0;
    for (const Vec3& direction : directions) {
        const Vec3 ray = basis * direction;
        for (const float distance : Probes) {
            if (!grid.IsFilled(start.x + ray.x * distance, start.y + ray.y * distance, start.z + ray.z * distance))
                continue;
            // Only the nearest hit of a ray counts, and near ones block more: 0.97 at distance 1,
            // 0.47 at 17. With all sixteen rays blocked at once, openness is still about 0.03.
            blocked += 1 - distance / 32;
            break;
        }
    }
    return 1 - blocked / RayCount;
}

/// Evens out the noise of the grid and of the few rays.
void Smooth(std::vector<float>& values, const OccludedSurface& surface) {
    // Each vertex starts with its own value at weight 1. An own value of 0.8 beside triangle means
    // of 0.4 and 0.6 gives 1.8 / 3 = 0.6. Writing to `sums` while reading `values` keeps the
    // result independent of the triangles' order.
    std::vector<float> sums = values, weights(values.size(), 1);
    for (const auto& triangle : surface.triangles(0)) {
        const float mean = (values[triangle[0]] + values[triangle[1]] + values[triangle[2]]) / 3;
        for (const auto corner : triangle) {
            sums[corner] += mean;
            weights[corner] += 1;
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = sums[i] / weights[i];
}

/// The same over the pieces of one surface, which are one where they share positions.
void SmoothTogether(std::span<std::vector<float>* const> values, std::span<const OccludedSurface* const> surfaces) {
    // Keys are exact positions, so vertices that differ even slightly are not joined. Both passes
    // are needed: values are replaced only once each piece has added its share.
    std::unordered_map<Vec3, std::pair<float, float>> sums;
    for (std::size_t s = 0; s < surfaces.size(); ++s) {
        const auto& own = *values[s];
        for (std::size_t i = 0; i < own.size(); ++i) {
            auto& [sum, weight] = sums[surfaces[s]->positions[i]];
            sum += own[i];
            weight += 1;
        }
        for (const auto& triangle : surfaces[s]->triangles(0)) {
            const float mean = (own[triangle[0]] + own[triangle[1]] + own[triangle[2]]) / 3;
            for (const auto corner : triangle) {
                auto& [sum, weight] = sums[surfaces[s]->positions[corner]];
                sum += mean;
                weight += 1;
            }
        }
    }
    for (std::size_t s = 0; s < surfaces.size(); ++s)
        for (std::size_t i = 0; i < values[s]->size(); ++i) {
            const auto& [sum, weight] = sums[surfaces[s]->positions[i]];
            (*values[s])[i] = sum / weight;
        }
}

/// Anything can be taken out of the body, so even a buried structure must show its colour somewhere.
float Brightening(std::vector<float> openness) {
    if (openness.empty()) return 0;
    // The value that about four fifths of the vertices do not exceed: of ten, the ninth smallest.
    // If it is 0.5, 0.3 is added throughout; from 0.8 up, nothing is. `nth_element` reorders its
    // input, which is why the vector is taken by value.
    const auto bright = openness.begin() + openness.size() * 4 / 5;
    std::ranges::nth_element(openness, bright);
    return std::max(0.f, 0.8f - *bright);
}

std::vector<float> OpennessOf(const OccludedSurface& surface, const VoxelGrid& grid) {
    std::vector<float> openness(surface.positions.size());
    for (std::size_t i = 0; i < openness.size(); ++i)
        openness[i] = Openness(grid, surface.positions[i], surface.normals[i]);
    return openness;
}

void Shade(const OccludedSurface& surface, std::span<const float> openness, float brightening, Vec3 deepestShade) {
    for (std::size_t i = 0; i < openness.size(); ++i)
        surface.colors[i] *= Lerp(deepestShade, Vec3(1), std::pow(openness[i] + brightening, Contrast));
}

} // namespace

void BakeOcclusion(std::span<const OccludedSurface> surfaces, float strength, float cells) {
    if (surfaces.empty()) return;
    std::optional<Bounds> around;
    // Unique and descending, so the deepest level fills the grid first and each surface is
    // darkened once.
    std::set<int, std::greater<>> levels;
    for (const auto& entry : surfaces) {
        for (const Vec3 position : entry.positions) {
            if (!around) around = Bounds{position, position};
            around->Encapsulate(position);
        }
        levels.insert(entry.level);
    }
    const Bounds bounds = around.value_or(Bounds{});
    // Shadows reach some cells far, so a small model gets fewer cells to keep them from shrinking to nothing.
    const float share = std::clamp(glm::length(bounds.Size()) / 1.8f, 0.f, 1.f);
    // Half of the reference diagonal, 0.9, gives a share of 0.5 and so a quarter of the cells. The
    // floor of 0.08 takes over below a diagonal of about 0.51.
    VoxelGrid grid(bounds, cells * std::max(share * share, 0.08f));
    for (const int level : levels) {
        // The grid is shared by these calls and is not cleared between levels. A triangle error of
        // a third of a cell is too small to matter in it, so coarser triangles will do.
        Engine::ParallelFor(surfaces.size(), [&](std::size_t i) {
            const OccludedSurface& surface = surfaces[i];
            if (surface.level == level && surface.castsShadow)
                grid.Fill(surface.positions, surface.triangles(grid.CellSize() / 3));
        });
        const auto isShaded = [&](std::size_t i) { return surfaces[i].level == level && surfaces[i].castsShadow; };
        // Indexed like `surfaces`, so each task writes only its own entry. It is not resized
        // later, which keeps the pointers gathered from it below valid.
        std::vector<std::vector<float>> openness(surfaces.size());
        Engine::ParallelFor(surfaces.size(), [&](std::size_t i) {
            if (!isShaded(i)) return;
            openness[i] = OpennessOf(surfaces[i], grid);
            if (!surfaces[i].isPiece) Smooth(openness[i], surfaces[i]);
        });
        std::vector<std::vector<float>*> piecesOpenness;
        std::vector<const OccludedSurface*> pieces;
        std::vector<float> ofPieces;
        for (std::size_t i = 0; i < surfaces.size(); ++i)
            if (isShaded(i) && surfaces[i].isPiece) {
                piecesOpenness.push_back(&openness[i]);
                pieces.push_back(&surfaces[i]);
            }
        SmoothTogether(piecesOpenness, pieces);
        // Gathered after smoothing, so that one brightening is worked out over the pieces as a
        // whole.
        for (const auto* values : piecesOpenness) std::ranges::copy(*values, std::back_inserter(ofPieces));
        const float piecesBrightening = Brightening(std::move(ofPieces));
        // A strength of 0 mixes the deepest shade to white and leaves colours as they are; 0.5
        // gives a red of 0.61.
        Engine::ParallelFor(surfaces.size(), [&](std::size_t i) {
            if (isShaded(i))
                Shade(surfaces[i], openness[i], surfaces[i].isPiece ? piecesBrightening : Brightening(openness[i]),
                      glm::mix(Vec3(1), DeepestShade, strength));
        });
    }
}

} // namespace Engine
