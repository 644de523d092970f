#pragma once

#include "engine/render/voxel_grid.h"

#include <functional>

namespace Engine {

/// A surface whose vertex colours take the shade of the creases that it lies in.
struct OccludedSurface {
    std::span<const Vec3> positions, normals;
    std::span<Vec3> colors; ///< In linear light, darkened in place.
    /// The triangles of the coarsest level of detail that strays from the shape no further than the error, in metres;
    /// with 0, the finest.
    std::function<std::span<const VoxelGrid::Triangle>(float error)> triangles;
    int level;        ///< It is shaded by its own level and the deeper ones, which are there whenever it is.
    bool castsShadow; ///< False for what is transparent.
    /// One of the pieces of a surface, which are brightened alike so that they show no seams where they meet.
    bool isPiece = false;
};

/// The cells that a model of a body's size is probed in, fine enough for the creases of a real body's meshes.
inline constexpr float FineCells = 60e6f;

/// Darkens the colours of surfaces that are shown together wherever they lie in each other's creases, or in their own.
/// `strength` runs from 0 to 1. A model of few, plain shapes has no fine creases, and is shaded as well in far fewer
/// cells.
void BakeOcclusion(std::span<const OccludedSurface> surfaces, float strength, float cells = FineCells);

} // namespace Engine
