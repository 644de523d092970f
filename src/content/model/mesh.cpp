/*
 * Implements the measuring, joining, moving and welding of triangle meshes. Colours and normals
 * are optional arrays that run parallel to the positions, so each method that adds, moves or
 * renumbers vertices has to keep them in step, and the order of a triangle's corners decides which
 * side is outward.
 */
#include "content/model/mesh.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <iterator>

namespace Content {

Bounds BoundsOf(std::span<const Vec3> points) {
    if (points.empty()) return {};
    Bounds bounds{points[0], points[0]};
    for (const Vec3& point : points) bounds.Encapsulate(point);
    return bounds;
}

Bounds Mesh::GetBounds() const {
    return BoundsOf(positions);
}

Vec3 Mesh::Center(const Triangle& triangle) const {
    return (positions[triangle[0]] + positions[triangle[1]] + positions[triangle[2]]) / 3.f;
}

Vec3 Mesh::AreaNormal(const Triangle& triangle) const {
    const Vec3 corner = positions[triangle[0]];
    return glm::cross(positions[triangle[1]] - corner, positions[triangle[2]] - corner);
}

std::vector<Vec3> Mesh::Normals() const {
    if (!normals.empty()) return normals;
    // From here on this local hides the member, which is empty.
    std::vector<Vec3> normals(positions.size());
    for (const Triangle& triangle : triangles) {
        // The normal is left at its area-weighted length, so large triangles count for more at a
        // shared vertex than slivers do.
        const Vec3 normal = AreaNormal(triangle);
        for (const auto corner : triangle) normals[corner] += normal;
    }
    // Sub-millimetre triangles have tiny areas, so only a true zero counts as having no direction.
    for (Vec3& normal : normals) {
        const float length = glm::length(normal);
        normal = length > 0 ? normal / length : Engine::Direction::Up;
    }
    return normals;
}

// Sums signed tetrahedra from the centre to each triangle, each term being six times a volume. A
// unit cube has 12 triangles with a term of 0.5 each, and 6 / 6 gives 1. For a closed surface any
// origin would do, but a near one keeps rounding small.
float Mesh::Volume() const {
    const Vec3 origin = GetBounds().Center();
    double volume = 0;
    for (const Triangle& triangle : triangles)
        volume += glm::dot(positions[triangle[0]] - origin, AreaNormal(triangle));
    return float(volume / 6);
}

void Mesh::Append(const Mesh& other) {
    const auto first = std::uint32_t(positions.size());
    if (!colors.empty() || !other.colors.empty()) {
        // The first resize whitens this mesh's vertices if it had no colours, the last one those
        // of the other mesh.
        colors.resize(first, Engine::Colors::White);
        colors.insert(colors.end(), other.colors.begin(), other.colors.end());
        colors.resize(first + other.positions.size(), Engine::Colors::White);
    }
    if (!normals.empty() || !other.normals.empty()) {
        // This must come before the positions are joined, because Normals works from this mesh's
        // vertices as they were.
        std::vector<Vec3> joined = Normals();
        std::ranges::copy(other.Normals(), std::back_inserter(joined));
        normals = std::move(joined);
    }
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    for (const auto& [a, b, c] : other.triangles) triangles.push_back({first + a, first + b, first + c});
}

void Mesh::Transform(const Mat4& matrix) {
    for (Vec3& position : positions) position = matrix * Engine::Vec4(position, 1);
    // The inverse transpose keeps normals perpendicular to the surface even when the scale differs
    // between axes.
    const glm::mat3 linear(matrix), forNormals = glm::transpose(glm::inverse(linear));
    for (Vec3& normal : normals) normal = glm::normalize(forNormals * normal);
    // The normals have turned with the surface, which stays outward.
    if (glm::determinant(linear) < 0)
        for (Triangle& triangle : triangles) std::swap(triangle[1], triangle[2]);
}

Mesh Mesh::Mirrored() const {
    Mesh mirrored = *this;
    mirrored.Transform(Mat4(glm::mat3(-1, 0, 0, 0, 1, 0, 0, 0, 1)));
    return mirrored;
}

void Mesh::Flip() {
    for (Triangle& triangle : triangles) std::swap(triangle[1], triangle[2]);
    for (Vec3& normal : normals) normal = -normal;
}

void Mesh::Weld() {
    if (triangles.empty()) {
        *this = {};
        // Without triangles no vertex is in use, and triangles[0] below would not exist.
        return;
    }
    // Positions are compared by their bytes, and adding zero turns -0 into +0.
    for (Vec3& position : positions) position += 0.f;
    std::vector<unsigned> remap(positions.size());
    // Only positions decide what is joined, so vertices that differ just in colour or normal
    // become one and keep one of the values. Unreferenced vertices are not counted in the result.
    const auto count = meshopt_generateVertexRemap(remap.data(), triangles[0].data(), triangles.size() * 3,
                                                   positions.data(), positions.size(), sizeof(Vec3));
    if (!colors.empty()) {
        meshopt_remapVertexBuffer(colors.data(), colors.data(), colors.size(), sizeof(Color), remap.data());
        colors.resize(count);
    }
    if (!normals.empty()) {
        meshopt_remapVertexBuffer(normals.data(), normals.data(), normals.size(), sizeof(Vec3), remap.data());
        normals.resize(count);
    }
    meshopt_remapVertexBuffer(positions.data(), positions.data(), positions.size(), sizeof(Vec3), remap.data());
    positions.resize(count);
    for (Triangle& triangle : triangles)
        for (auto& corner : triangle) corner = remap[corner];
    // A triangle whose corners 0 and 1 were joined now names one vertex twice and has no area.
    // Each further pass starts with fewer triangles, so the recursion ends.
    const auto collapsed =
        std::erase_if(triangles, [](const Triangle& t) { return t[0] == t[1] || t[1] == t[2] || t[2] == t[0]; });
    // A collapsed triangle may have been the last user of a vertex.
    if (collapsed > 0) Weld();
}

} // namespace Content
