/*
 * Gives the corners of broad triangles a vertex whose normal is the area-weighted mean of only
 * those adjoining faces that turn little from their own. Where a vertex with nearly that normal
 * exists it is reused, otherwise a copy is appended, so indices already in use stay valid. One
 * splitter serves all levels, which lets them share the copies.
 */
#include "content/surfaces/creases.h"

#include <algorithm>
#include <map>

namespace Content {
namespace {

/// Cosines: faces within the first belong to one smooth patch, and normals within the second are as good as equal.
constexpr float SamePatch = 0.57f, SameNormal = 0.96f;

class CreaseSplitter {
public:
    explicit CreaseSplitter(Surface& surface) : _surface(surface) {}

    void Split(Surface::Level& level) {
        // Corners are rewritten below while faces are still looked up by their old vertices, so
        // the lookup works on a copy.
        const Mesh before{_surface.positions, level.triangles};
        std::vector<Vec3> areaNormals, faceNormals;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> facesByVertex;
        for (const auto& triangle : before.triangles) {
            for (const auto corner : triangle) facesByVertex.emplace_back(corner, faceNormals.size());
            const Vec3 normal = areaNormals.emplace_back(before.AreaNormal(triangle));
            // A triangle without area keeps a zero normal here, which can pass no cosine test,
            // instead of dividing by zero.
            faceNormals.push_back(normal / std::max(glm::length(normal), 1e-20f));
        }
        // Sorted by vertex and then face, so that a search for a corner with face 0 lands on the
        // first of its faces.
        std::sort(facesByVertex.begin(), facesByVertex.end());

        // Small triangles keep their smooth normals, or thin vessels would show facets.
        const float narrowest = std::max(2.5f * level.error, 0.002f);
        for (std::size_t face = 0; face < before.triangles.size(); ++face) {
            // The limit grows with the level's error: at 0.0004 the floor of 0.002 holds, at
            // 0.0025 it is 0.00625.
            if (glm::length(areaNormals[face]) < narrowest * LongestEdge(before.triangles[face])) continue;
            for (auto& corner : level.triangles[face]) {
                Vec3 patch;
                auto other = std::lower_bound(facesByVertex.begin(), facesByVertex.end(), std::pair(corner, 0u));
                for (; other != facesByVertex.end() && other->first == corner; ++other)
                    if (glm::dot(faceNormals[other->second], faceNormals[face]) > SamePatch)
                        patch += areaNormals[other->second];
                corner = VertexWithNormal(corner, glm::normalize(patch));
            }
        }
    }

private:
    float LongestEdge(const Mesh::Triangle& triangle) const {
        const Vec3 a = _surface.positions[triangle[0]], b = _surface.positions[triangle[1]],
                   c = _surface.positions[triangle[2]];
        return std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a), 1e-6f});
    }

    // Tries the vertex itself, then its earlier copies, and only then makes a new one. Copies are
    // filed under the vertex from before the split, as each triangle is visited once.
    std::uint32_t VertexWithNormal(std::uint32_t vertex, Vec3 normal) {
        if (glm::dot(_surface.normals[vertex], normal) > SameNormal) return vertex;
        for (auto [copy, end] = _copies.equal_range(vertex); copy != end; ++copy)
            if (glm::dot(_surface.normals[copy->second], normal) > SameNormal) return copy->second;

        const auto copy = std::uint32_t(_surface.positions.size());
        _copies.emplace(vertex, copy);
        _surface.positions.push_back(_surface.positions[vertex]);
        _surface.normals.push_back(normal);
        _surface.colors.push_back(_surface.colors[vertex]);
        // The coordinates stay either empty or as many as the positions.
        if (!_surface.uvs.empty()) _surface.uvs.push_back(_surface.uvs[vertex]);
        return copy;
    }

    Surface& _surface;
    std::multimap<std::uint32_t, std::uint32_t> _copies;
};

} // namespace

void SplitCreases(Surface& surface) {
    CreaseSplitter splitter(surface);
    for (auto& level : surface.levels) splitter.Split(level);
}

} // namespace Content
