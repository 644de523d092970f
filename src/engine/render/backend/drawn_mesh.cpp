/*
 * Joins meshes into one, nearest first, copying each vertex in use once per mesh and renumbering
 * the indices to match.
 */
#include "engine/render/backend/drawn_mesh.h"

#include <algorithm>
#include <unordered_map>

namespace Engine::Backend {

MeshData Merge(std::vector<DrawnMesh> meshes) {
    std::ranges::sort(meshes, {}, &DrawnMesh::distance);
    MeshData merged;
    for (const DrawnMesh& drawn : meshes) {
        // Begun anew for each mesh, as indices count within one mesh. In the first, 7, 9, 7 become
        // 0, 1, 0.
        std::unordered_map<std::uint32_t, std::uint32_t> places;
        for (const std::uint32_t index : drawn.indices) {
            const auto [place, isNew] = places.try_emplace(index, std::uint32_t(merged.positions.size()));
            merged.indices.push_back(place->second);
            if (!isNew) continue;
            const Vec3 normal = drawn.mesh->normals.empty() ? Direction::Up : drawn.mesh->normals[index];
            merged.positions.emplace_back(drawn.toWorld * Vec4(drawn.mesh->positions[index], 1));
            // The 0 keeps the translation out of a direction.
            merged.normals.push_back(Normalized(Vec3(drawn.toWorld * Vec4(normal, 0))));
        }
    }
    return merged;
}

} // namespace Engine::Backend
