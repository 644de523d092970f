#pragma once

#include "engine/core/math.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

/// Which cells of a box hold matter: a coarse stand-in for many meshes, quick to probe.
class VoxelGrid {
public:
    using Triangle = std::array<std::uint32_t, 3>;

    /// Its cells are as small as `cellCount` of them allow.
    VoxelGrid(Bounds bounds, float cellCount);

    float CellSize() const { return _cellSize; }
    /// How many cells it has along each axis.
    glm::ivec3 Cells() const { return _size; }
    /// Fills the inside of a surface, or just its skin where it is open. Safe on several threads at once.
    void Fill(std::span<const Vec3> positions, std::span<const Triangle> triangles);

    /// From the frame of the meshes to cells.
    Vec3 ToCells(Vec3 position) const { return (position - _origin) / _cellSize; }
    bool IsFilled(float x, float y, float z) const {
        if (x < 0 || y < 0 || z < 0 || x >= _limit.x || y >= _limit.y || z >= _limit.z) return false;
        const std::size_t bit = BitOf(int(x), int(y), int(z));
        return _bits[bit / 64] >> bit % 64 & 1;
    }

private:
    /// Where a line along z through a column's centre passes a triangle.
    struct Crossing {
        int x, y;
        float z;
        int direction; ///< 1 going in, -1 going out.
    };

    std::size_t BitOf(int x, int y, int z) const { return (std::size_t(y) * _size.x + x) * _size.z + z; }
    void Set(int x, int y, int z);
    void FillSkin(Vec3 a, Vec3 b, Vec3 c);
    static void AddCrossings(Vec3 a, Vec3 b, Vec3 c, std::vector<Crossing>& crossings);

    float _cellSize;
    Vec3 _origin;
    glm::ivec3 _size;
    Vec3 _limit;
    std::vector<std::uint64_t> _bits;
};

} // namespace Engine
