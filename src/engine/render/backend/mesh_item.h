#pragma once

#include "engine/render/backend/range_allocator.h"
#include "engine/render/mesh.h"

namespace Engine::Backend {

class Batch;
class VertexPool;
struct MaterialUse;

/// A mesh renderer as the device last saw it.
struct MeshItem {
    const std::vector<std::uint32_t>& IndicesAt(std::size_t level) const {
        return level == 0 ? mesh->Data().indices : mesh->Data().lods[level - 1].indices;
    }

    std::shared_ptr<Mesh> mesh;
    std::uint64_t meshVersion = 0;
    VertexPool* pool = nullptr;
    Range vertices;
    bool held = false; ///< Uploaded, but kept back until the others that came with it are too.

    MaterialUse* use = nullptr; ///< Null while it is hidden, as is `batch`.
    Batch* batch = nullptr;
    std::size_t placeInBatch = 0;
    Range indices; ///< Empty until its batch has written them.

    // In the world.
    Vec3 centre;
    float radius = 0, scale = 1;

    std::size_t lod = 0; ///< 0 is the full mesh.
    float pixelsPerUnit = 0;
    float distance = 0; ///< From the eye, when its batch was last sorted.
};

} // namespace Engine::Backend
