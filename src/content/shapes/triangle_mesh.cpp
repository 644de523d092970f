/*
 * Joins, transforms and measures indexed triangles, keeping their winding outward.
 */
#include "content/shapes/triangle_mesh.h"

namespace Content {

void TriangleMesh::Append(const TriangleMesh& other) {
    // Taken before the insertion, since the other mesh's indices count from its own first vertex.
    const auto offset = std::uint32_t(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    colours.insert(colours.end(), other.colours.begin(), other.colours.end());
    for (const auto index : other.indices) indices.push_back(index + offset);
}

void TriangleMesh::Transform(const Mat4& matrix) {
    for (Vec3& position : positions) position = matrix * glm::vec4(position, 1);
    // A mirroring matrix has a negative determinant and turns triangles inside out; swapping two
    // corners turns them back.
    if (glm::determinant(matrix) > 0) return;
    for (std::size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

float TriangleMesh::Volume() const {
    double volume = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        // Sums signed tetrahedra; measuring from a vertex of the mesh keeps the numbers small when
        // it lies far from the origin.
        const auto corner = [&](std::size_t k) { return positions[indices[i + k]] - positions.front(); };
        volume += glm::dot(corner(0), glm::cross(corner(1), corner(2)));
    }
    return float(volume / 6);
}

Mat4 SideMirror() {
    Mat4 mirror(1);
    mirror[0][0] = -1;
    return mirror;
}

} // namespace Content
