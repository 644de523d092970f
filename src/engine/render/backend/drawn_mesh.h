#pragma once

#include "engine/render/mesh.h"

#include <span>

namespace Engine::Backend {

/// Some of a mesh's triangles, as a view draws them.
struct DrawnMesh {
    const MeshData* mesh;
    std::span<const std::uint32_t> indices;
    Mat4 toWorld;
    float distance;
};

/// One mesh in the world's space, from near to far, with the positions and normals of only the vertices in use.
MeshData Merge(std::vector<DrawnMesh> meshes);

} // namespace Engine::Backend
