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
        for (std::size_t corner = i; corner < i + 3; ++corner) normals[indices[corner]] += glm::cross(b - a, c - a);
    }
    // Sums over millimetre triangles are tiny, yet have a direction.
    for (Vec3& normal : normals) normal = glm::dot(normal, normal) > 0 ? glm::normalize(normal) : Direction::Up;
}

void MeshData::Append(const MeshData& other, const Mat4& matrix, Color tint) {
    const auto first = std::uint32_t(positions.size());
    normals.resize(first, Direction::Up);
    uvs.resize(first);
    colors.resize(first, Color32::From(Colors::White));
    lods.clear();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.emplace_back(matrix * Vec4(other.positions[i], 1));
        normals.push_back(other.normals.empty() ? Direction::Up : Normalized(normalMatrix * other.normals[i]));
        uvs.push_back(other.uvs.empty() ? Vec2(0) : other.uvs[i]);
        colors.push_back(Color32::From(other.colors.empty() ? tint : other.colors[i].ToColor() * tint));
    }
    const auto added = std::ssize(indices);
    for (const std::uint32_t index : other.indices) indices.push_back(first + index);
    if (glm::determinant(normalMatrix) < 0) std::reverse(indices.begin() + added, indices.end());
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
    _bounds = _data.positions.empty() ? Engine::Bounds{} : Engine::Bounds{_data.positions[0], _data.positions[0]};
    for (const Vec3& position : _data.positions) _bounds.Encapsulate(position);
}

} // namespace Engine
