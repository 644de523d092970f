/*
 * Builds a ball-shaped mesh for tests from an octahedron on the unit sphere, refining it there and
 * moving it to its place at the end.
 */
#pragma once

#include "content/model/mesh.h"

namespace Testing {

/// A closed ball: an octahedron with each face split in four, `splits` times over.
inline Content::Mesh Ball(Engine::Vec3 center, float radius, int splits = 2) {
    Content::Mesh mesh{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}},
                       {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}}};
    const auto between = [&mesh](std::uint32_t a, std::uint32_t b) {
        mesh.positions.push_back(glm::normalize(mesh.positions[a] + mesh.positions[b]));
        return std::uint32_t(mesh.positions.size() - 1);
    };
    for (int i = 0; i < splits; ++i) {
        // The old triangles are moved out first, since the loop refills the list it would
        // otherwise be walking through.
        for (const auto& [a, b, c] : std::exchange(mesh.triangles, {})) {
            const auto ab = between(a, b), bc = between(b, c), ca = between(c, a);
            mesh.triangles.insert(mesh.triangles.end(), {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}});
        }
    }
    for (auto& position : mesh.positions) position = center + position * radius;
    // Neighbouring faces each made their own midpoint of a shared edge, so duplicate positions
    // have piled up by now.
    mesh.Weld();
    return mesh;
}

} // namespace Testing
