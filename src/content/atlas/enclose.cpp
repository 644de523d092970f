/*
 * Pushes cover surfaces outward over content that pokes through them or comes too close beneath.
 * The covers fill one voxel grid, and their outward-facing vertices are binned by place. Each
 * content vertex near or beyond the surface then raises a bulge at the nearest of these, and
 * finally every cover vertex moves along its normal by the strongest bulge that reaches it. All
 * bulges and normals are taken before any cover moves, so the result does not depend on the order
 * of the covers.
 */
#include "content/atlas/enclose.h"

#include "content/surfaces/voxel_grid.h"
#include "engine/core/workers.h"

#include <glm/gtx/hash.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <unordered_map>

namespace Content {
namespace {

constexpr float Clearance = 0.0015f;

/// Points with a payload, sorted into cubes so that those near a place are found quickly.
template <class Payload>
class PointBins {
public:
    explicit PointBins(float radius) : _radius(radius) {}

    void Add(Vec3 position, Payload payload) { _bins[BinOf(position)].emplace_back(position, payload); }

    /// Visits at least all points within the radius.
    template <class Visit>
    void Near(Vec3 position, Visit visit) const {
        // A cube is as wide as the radius, so a point within it lies at most one cube away on each
        // axis, and 27 cubes suffice. Further points are visited too, so callers must test the
        // distance themselves.
        for (int i = 0; i < 27; ++i)
            if (const auto bin = _bins.find(BinOf(position) + glm::ivec3(i % 3, i / 3 % 3, i / 9) - 1);
                bin != _bins.end())
                for (const auto& [point, payload] : bin->second) visit(point, payload);
    }

private:
    // Rounds down rather than towards zero, or the cubes on both sides of zero would fall into
    // one.
    glm::ivec3 BinOf(Vec3 position) const { return glm::floor(position / _radius); }

    float _radius;
    std::unordered_map<glm::ivec3, std::vector<std::pair<Vec3, Payload>>> _bins;
};

/// How far, and which way, the cover must give at one place.
struct Bulge {
    Vec3 normal;
    float height;
};

bool IsFilled(const VoxelGrid& grid, Vec3 position) {
    const Vec3 cell = grid.ToCells(position);
    return grid.IsFilled(cell.x, cell.y, cell.z);
}

// Probes six places around the point, a little further out than the clearance. Only if all are
// filled can the costlier search for the nearest cover point be skipped.
bool IsWellInside(const VoxelGrid& grid, Vec3 position) {
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 step;
        step[axis] = Clearance + 2 * grid.CellSize();
        if (!IsFilled(grid, position + step) || !IsFilled(grid, position - step)) return false;
    }
    return true;
}

std::vector<std::pair<Vec3, Bulge>> FindBulges(const Mesh& content, const VoxelGrid& inside,
                                               const PointBins<Vec3>& outer, float reach) {
    std::vector<std::pair<Vec3, Bulge>> bulges;
    for (const Vec3& position : content.positions) {
        if (IsWellInside(inside, position)) continue;
        // Distances are compared squared, and a cover point exactly at `reach` no longer counts.
        float nearest = reach * reach;
        std::optional<std::pair<Vec3, Bulge>> bulge;
        outer.Near(position, [&](Vec3 point, Vec3 normal) {
            if (glm::distance2(point, position) >= nearest) return;
            nearest = glm::distance2(point, position);
            // The height is measured from the tangent plane at the cover point, plus the
            // clearance. Content 1 mm behind the plane still gives 0.5 mm; from 1.5 mm behind it,
            // the height is zero or less and the bulge is dropped.
            bulge = {point, {normal, glm::dot(position - point, normal) + Clearance}};
        });
        if (bulge && bulge->second.height > 0) bulges.push_back(*bulge);
    }
    return bulges;
}

/// The normals of `mesh` once each vertex has been moved to its neighbours' middle `rounds` times.
std::vector<Vec3> SmoothedNormals(const Mesh& mesh, int rounds) {
    if (rounds == 0) return mesh.Normals();
    std::vector<std::vector<std::uint32_t>> neighbours(mesh.positions.size());
    // Each triangle adds only the next corner to each of its corners. On a closed surface the
    // triangle across the edge adds the opposite direction, so each neighbour is counted once.
    for (const auto& triangle : mesh.triangles)
        for (int i = 0; i < 3; ++i) neighbours[triangle[i]].push_back(triangle[(i + 1) % 3]);
    Mesh smoothed = mesh;
    std::vector<Vec3> moved(mesh.positions.size());
    for (int round = 0; round < rounds; ++round) {
        // Reads the last round's positions and writes to a separate buffer, so the outcome does
        // not depend on how the threads run.
        Engine::ParallelFor(moved.size(), [&](std::size_t i) {
            Vec3 mean(0);
            for (const std::uint32_t j : neighbours[i]) mean += smoothed.positions[j];
            moved[i] = neighbours[i].empty() ? smoothed.positions[i] : mean / float(neighbours[i].size());
        });
        std::swap(smoothed.positions, moved);
    }
    return smoothed.Normals();
}

} // namespace

void Enclose(std::span<Mesh* const> covers, std::span<const Mesh* const> contents, float reach, float spread,
             int carrying) {
    if (covers.empty()) return;
    Bounds bounds = covers[0]->GetBounds();
    for (const Mesh* cover : covers) bounds.Encapsulate(cover->GetBounds());
    VoxelGrid inside(bounds, 60e6f);
    Engine::ParallelFor(covers.size(), [&](std::size_t i) { inside.Fill(covers[i]->positions, covers[i]->triangles); });

    // Where two covers meet, their surfaces lie inside the whole, and are not to be pushed.
    std::vector<std::vector<Vec3>> normals;
    PointBins<Vec3> outer(reach);
    for (const Mesh* cover : covers) {
        const auto& own = normals.emplace_back(SmoothedNormals(*cover, carrying));
        // The probe goes 2.5 cells out, past the cells of the surface itself. A vertex left out
        // here raises no bulge, but may still be moved by one nearby.
        for (std::size_t i = 0; i < own.size(); ++i)
            if (!IsFilled(inside, cover->positions[i] + own[i] * 2.5f * inside.CellSize()))
                outer.Add(cover->positions[i], own[i]);
    }

    // One slot for each content, so that the threads share no list; the merging below is serial.
    std::vector<std::vector<std::pair<Vec3, Bulge>>> found(contents.size());
    Engine::ParallelFor(contents.size(),
                        [&](std::size_t i) { found[i] = FindBulges(*contents[i], inside, outer, reach); });
    std::unordered_map<Vec3, Bulge> highest;
    for (const auto& bulges : found)
        for (const auto& [point, bulge] : bulges)
            if (bulge.height > highest[point].height) highest[point] = bulge;

    // A higher bulge is spread wider, so that it reads as a swelling and not as a lump.
    const auto radiusOf = [spread](float height) { return spread + 5 * height; };
    // No bulge is higher than `reach` plus the clearance, so cubes this wide suit even the widest
    // one.
    PointBins<Bulge> bulges(radiusOf(reach + Clearance));
    for (const auto& [point, bulge] : highest) bulges.Add(point, bulge);
    for (std::size_t c = 0; c < covers.size(); ++c) {
        Engine::ParallelFor(covers[c]->positions.size(), [&](std::size_t i) {
            Vec3& position = covers[c]->positions[i];
            float height = 0;
            bulges.Near(position, [&](Vec3 point, const Bulge& bulge) {
                // Both factors below are at most 1, so a bulge no higher than the lift so far
                // cannot add to it.
                if (bulge.height <= height) return;
                const float nearness = 1 - glm::smoothstep(0.f, radiusOf(bulge.height), glm::distance(point, position));
                // The greatest lift counts, not the sum, so crowded bulges do not pile up. Halfway
                // out, a 10 mm bulge lifts by 5 mm. The lift is full while the normals' dot
                // product is at least 0.8 and gone at a right angle, which keeps the far side of a
                // thin cover still.
                height = std::max(height, bulge.height * nearness *
                                              glm::smoothstep(0.f, 0.8f, glm::dot(bulge.normal, normals[c][i])));
            });
            position += normals[c][i] * height;
        });
    }
}

} // namespace Content
