/*
 * Checks, merges and stores triangle data, and passes news of a changed mesh on to its renderers.
 * The constructor and `SetData` both go through `Adopt`, which validates before it stores
 * anything, so a throw from the check leaves the old geometry, bounds, version and collision tree
 * in place. `MeshData`'s own methods work on loose data before it is adopted.
 */
#include "engine/render/mesh.h"

#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {

void Validate(const MeshData& data) {
    const std::size_t count = data.positions.size();
    for (const std::size_t size : {data.normals.size(), data.uvs.size(), data.colors.size(), data.custom[0].size(),
                                   data.custom[1].size(), data.custom[2].size()})
        if (size != 0 && size != count) throw std::invalid_argument("A mesh's vertex arrays differ in length");
    const auto checkIndices = [&](const std::vector<std::uint32_t>& indices) {
        if (indices.size() % 3 != 0) throw std::invalid_argument("A mesh's indices do not make whole triangles");
        // `std::ranges::max` must not be given an empty range, hence the test before it.
        if (!indices.empty() && std::ranges::max(indices) >= count)
            throw std::invalid_argument("A mesh's index is out of range");
    };
    checkIndices(data.indices);
    for (const MeshLod& lod : data.lods) checkIndices(lod.indices);
}

} // namespace

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = positions.at(indices[i]), b = positions.at(indices[i + 1]), c = positions.at(indices[i + 2]);
        // The cross product is not normalised: its length is twice the triangle's area, so large
        // triangles weigh more in a shared corner's normal. `at` above has already thrown for a
        // bad index before `normals` is indexed unchecked.
        for (std::size_t corner = i; corner < i + 3; ++corner) normals[indices[corner]] += glm::cross(b - a, c - a);
    }
    // Sums over millimetre triangles are tiny, yet have a direction.
    for (Vec3& normal : normals) normal = glm::dot(normal, normal) > 0 ? glm::normalize(normal) : Direction::Up;
}

void MeshData::Append(const MeshData& other, const Mat4& matrix, Color tint) {
    const auto first = std::uint32_t(positions.size());
    const std::size_t count = other.positions.size(), end = first + count;
    // Written through pointers, element by element, which keeps the loops free of calls in every build.
    positions.resize(end);
    // Older vertices that had no normals get `Up` here; the new ones are filled in the loop below.
    normals.resize(first, Direction::Up);
    normals.resize(end);
    uvs.resize(end);
    colors.resize(end, Color32::From(Colors::White));
    // The coarser levels index only the earlier vertices, so they would leave out the appended
    // part.
    lods.clear();
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // halves a normal's x before it is normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    const Color32 plain = Color32::From(tint);
    const Vec3* fromPosition = other.positions.data();
    const Vec3* fromNormal = other.normals.empty() ? nullptr : other.normals.data();
    const Vec2* fromUv = other.uvs.empty() ? nullptr : other.uvs.data();
    const Color32* fromColor = other.colors.empty() ? nullptr : other.colors.data();
    Vec3* position = positions.data() + first;
    Vec3* normal = normals.data() + first;
    Vec2* uv = uvs.data() + first;
    Color32* color = colors.data() + first;
    for (std::size_t i = 0; i < count; ++i) {
        position[i] = matrix * Vec4(fromPosition[i], 1);
        normal[i] = fromNormal ? Normalized(normalMatrix * fromNormal[i]) : Direction::Up;
        uv[i] = fromUv ? fromUv[i] : Vec2(0);
        color[i] = fromColor ? Color32::From(fromColor[i].ToColor() * tint) : plain;
    }
    const std::size_t added = indices.size();
    indices.resize(added + other.indices.size());
    const std::uint32_t* fromIndex = other.indices.data();
    std::uint32_t* index = indices.data() + added;
    for (std::size_t i = 0; i < other.indices.size(); ++i) index[i] = first + fromIndex[i];
    // A mirroring matrix turns triangles inside out. Reversing the whole run restores their
    // fronts: 0 1 2 3 4 5 becomes 5 4 3 2 1 0, two triangles each wound the other way.
    if (glm::determinant(normalMatrix) < 0) std::reverse(index, index + other.indices.size());
}

Mesh::Mesh(MeshData data, Lifetime lifetime) : _lifetime(lifetime) {
    Adopt(std::move(data));
}

void Mesh::SetData(MeshData data) {
    Adopt(std::move(data));
    ++_version;
    _collisionTree.reset();
    for (MeshRenderer* renderer : _renderers) renderer->Changed();
}

void Mesh::Adopt(MeshData data) {
    Validate(data);
    _data = std::move(data);
    // Starting from the first vertex keeps the origin out of the bounds of a mesh that lies
    // elsewhere.
    _bounds = _data.positions.empty() ? Engine::Bounds{} : Engine::Bounds{_data.positions[0], _data.positions[0]};
    for (const Vec3& position : _data.positions) _bounds.Encapsulate(position);
}

} // namespace Engine
