/*
 * Turns triangle meshes into a grid with one bit per cell. Fill maps each triangle to cells, sets
 * those its surface passes through and notes where lines along z cross it; the crossings, sorted
 * by column, then give the runs of cells that lie inside. The crossings are local to one call, so
 * the bits are all that calls on different threads share.
 */
#include "engine/render/voxel_grid.h"

#include "engine/render/raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <tuple>

namespace Engine {

VoxelGrid::VoxelGrid(Bounds bounds, float cellCount) {
    // A flat box counts as somewhat thick, or its cells would be tiny.
    const Vec3 size = glm::max(bounds.Size(), Vec3(glm::length(bounds.Size()) / 10 + 1e-4f));
    _cellSize = std::cbrt(size.x * size.y * size.z / cellCount);
    _origin = bounds.min - _cellSize;
    // Leaves a margin on each side. A box of 10 by 10 by 10 with a cellCount of 1000 gets cells of
    // size 1 and 13 of them per axis, with its lowest corner at cell 1.
    _size = glm::ivec3(bounds.Size() / _cellSize) + 3;
    _limit = _size;
    _bits.resize(std::size_t(_size.x) * _size.y * _size.z / 64 + 1);
}

void VoxelGrid::Set(int x, int y, int z) {
    if (x < 0 || y < 0 || z < 0 || x >= _size.x || y >= _size.y || z >= _size.z) return;
    const std::size_t bit = BitOf(x, y, z);
    // 64 cells share a word, so the OR must be atomic or a bit set by another thread could be
    // lost.
    std::atomic_ref(_bits[bit / 64]).fetch_or(std::uint64_t(1) << bit % 64, std::memory_order_relaxed);
}

void VoxelGrid::Fill(std::span<const Vec3> positions, std::span<const Triangle> triangles) {
    std::vector<Crossing> crossings;
    for (const auto& triangle : triangles) {
        const Vec3 a = ToCells(positions[triangle[0]]), b = ToCells(positions[triangle[1]]),
                   c = ToCells(positions[triangle[2]]);
        FillSkin(a, b, c);
        AddCrossings(a, b, c, crossings);
    }
    std::ranges::sort(crossings, [](const Crossing& a, const Crossing& b) {
        return std::tie(a.y, a.x, a.z, a.direction) < std::tie(b.y, b.x, b.z, b.direction);
    });
    int depth = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        const Crossing &here = crossings[i], &next = crossings[i + 1];
        // Counts surfaces entered and not yet left. The last crossing of a column resets it, so a
        // surface that never closes fills nothing behind itself. Going in at 2.2 and out at 5.7
        // fills cells 2 to 5, whose centres lie between.
        depth = next.x == here.x && next.y == here.y ? depth + here.direction : 0;
        if (depth > 0)
            for (int z = int(here.z + 0.5f); z < int(next.z + 0.5f); ++z) Set(here.x, here.y, z);
    }
}

void VoxelGrid::FillSkin(Vec3 a, Vec3 b, Vec3 c) {
    const int rows = int(std::max(glm::distance(a, b), glm::distance(a, c))) + 1;
    const float width = glm::distance(b, c);
    for (int row = 0; row < rows; ++row) {
        const float along = (row + 0.5f) / rows;
        // Rows and steps are both less than a cell apart; rows grow longer from a towards the edge
        // bc.
        const int steps = int(width * along) + 1;
        const Vec3 from = a + (b - a) * along, step = (c - b) * (along / steps);
        for (float i = 0.5f; i < steps; ++i)
            Set(int(from.x + step.x * i), int(from.y + step.y * i), int(from.z + step.z * i));
    }
}

void VoxelGrid::AddCrossings(Vec3 a, Vec3 b, Vec3 c, std::vector<Crossing>& crossings) {
    const float area = ProjectedArea(a, b, c);
    // Seen edge-on along z, a triangle has no inside to cross; FillSkin still marks it.
    if (area == 0) return;
    const glm::ivec3 low = glm::min(a, glm::min(b, c)) + 0.5f, high = glm::max(a, glm::max(b, c)) + 0.5f;
    Rasterise(a, b, c, area, low, high, [&, direction = area < 0 ? 1 : -1](int x, int y, float z, float, float) {
        crossings.push_back({x, y, z, direction});
    });
}

} // namespace Engine
