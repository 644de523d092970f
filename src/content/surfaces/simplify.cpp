#include "content/surfaces/simplify.h"

#include "content/surfaces/creases.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace Content {
namespace {

using Triangles = std::vector<Mesh::Triangle>;

/// Small things are looked at from closer by.
float FinestError(const Mesh& mesh) {
    return std::clamp(glm::length(mesh.GetBounds().Size()) / 700, 0.00002f, 0.00015f);
}

/// The simplifier sees positions only. Raising the surface by its colour makes it keep the borders of colours too.
std::vector<Vec3> WithColorsAsRelief(const Mesh& mesh, const std::vector<Vec3>& normals, float height) {
    std::vector<Vec3> positions = mesh.positions;
    if (mesh.colors.empty()) return positions;

    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Color color = mesh.colors[i];
        positions[i] += normals[i] * height * (0.3f * color.r + 0.9f * color.g - 0.2f * color.b);
    }
    return positions;
}

Triangles Reduce(const Triangles& triangles, const std::vector<Vec3>& positions, float error) {
    const float scale = meshopt_simplifyScale(&positions[0].x, positions.size(), sizeof(Vec3));
    constexpr std::size_t fewestIndices = 12 * 3;
    if (scale <= 0 || triangles.size() * 3 <= fewestIndices) return triangles;
    Triangles reduced(triangles.size());
    const auto count = meshopt_simplify(reduced[0].data(), triangles[0].data(), triangles.size() * 3, &positions[0].x,
                                        positions.size(), sizeof(Vec3), fewestIndices, error / scale, 0, nullptr);
    if (count == 0) return triangles;
    reduced.resize(count / 3);
    meshopt_optimizeVertexCache(reduced[0].data(), reduced[0].data(), count, positions.size());
    return reduced;
}

/// The full mesh's normals are the smoother. But at a crease they lean, and would tilt the large flat faces beside it.
std::vector<Vec3> ShadingNormals(const std::vector<Vec3>& smooth, const Mesh& simplified) {
    auto normals = simplified.Normals();

    for (std::size_t i = 0; i < normals.size(); ++i)
        if (glm::dot(normals[i], smooth[i]) > 0.985f) normals[i] = smooth[i];
    return normals;
}

/// Builds a surface from chosen vertices of a mesh. A vertex is copied once for each texel that it touches.
class VertexCopier {
public:
    VertexCopier(Surface& surface, const Mesh& mesh, const std::vector<Vec3>& normals, Color color)
        : _surface(surface),
          _mesh(mesh),
          _normals(normals),
          _color(ToLinear(color)),
          _copies(mesh.positions.size(), None) {}

    std::uint32_t Copy(std::uint32_t vertex, const Vec2* uv) {
        std::uint32_t* copy = &_copies[vertex];
        while (*copy != None && uv && _surface.uvs[*copy] != *uv) copy = &_nextCopies[*copy];
        if (*copy != None) return *copy;

        const auto index = *copy = std::uint32_t(_surface.positions.size());
        _nextCopies.push_back(None);
        _surface.positions.push_back(_mesh.positions[vertex]);
        _surface.normals.push_back(_normals[vertex]);
        _surface.colors.push_back(_mesh.colors.empty() ? _color : ToLinear(_mesh.colors[vertex]));
        if (uv) _surface.uvs.push_back(*uv);
        return index;
    }

private:
    static constexpr std::uint32_t None = ~0u;

    Surface& _surface;
    const Mesh& _mesh;
    const std::vector<Vec3>& _normals;
    Vec3 _color;
    std::vector<std::uint32_t> _copies, _nextCopies;
};

/// A mesh's triangles over vertices that are doubled along the borders of painted regions. The simplifier takes such
/// seams for features, and keeps them in place.
struct SeamedMesh {
    Triangles triangles;
    std::vector<std::uint32_t> origins; ///< The mesh's vertex behind each of ours.
    std::vector<Vec2> uvs;              ///< Empty if it is not painted.

    SeamedMesh(const Mesh& mesh, std::span<const Vec2> triangleUvs)
        : triangles(mesh.triangles), origins(mesh.positions.size()) {
        std::iota(origins.begin(), origins.end(), 0u);
        if (triangleUvs.empty()) return;
        const Vec2 unset(-1);
        uvs.assign(origins.size(), unset);
        std::map<std::tuple<std::uint32_t, float, float>, std::uint32_t> doubles;
        for (std::size_t index = 0; index < triangles.size(); ++index) {
            const Vec2 uv = triangleUvs[index];
            for (auto& corner : triangles[index]) {
                if (uvs[corner] == unset) uvs[corner] = uv;
                if (uvs[corner] == uv) continue;
                const auto [entry, isNew] = doubles.try_emplace({corner, uv.x, uv.y}, std::uint32_t(origins.size()));
                if (isNew) {
                    origins.push_back(corner);
                    uvs.push_back(uv);
                }
                corner = entry->second;
            }
        }
    }

    std::vector<Vec3> Spread(const std::vector<Vec3>& meshPositions) const {
        std::vector<Vec3> positions;
        for (const auto origin : origins) positions.push_back(meshPositions[origin]);
        return positions;
    }

    /// The texel of most of a triangle's corners.
    const Vec2* UvOf(const Mesh::Triangle& triangle) const {
        if (uvs.empty()) return nullptr;
        return &uvs[uvs[triangle[1]] == uvs[triangle[2]] ? triangle[1] : triangle[0]];
    }
};

} // namespace

Surface Simplify(const Mesh& mesh, Color color) {
    return SimplifyPainted(mesh, color, {});
}

Surface SimplifyPainted(const Mesh& mesh, Color color, std::span<const Vec2> triangleUvs) {
    if (mesh.Empty()) return {};
    const SeamedMesh seamed(mesh, triangleUvs);
    const float finestError = FinestError(mesh);
    const auto fullNormals = mesh.Normals();
    const auto reduce = [&](const Triangles& triangles, float error) {
        return Reduce(triangles, seamed.Spread(WithColorsAsRelief(mesh, fullNormals, 20 * finestError + 6 * error)),
                      error);
    };

    std::vector<Surface::Level> levels{{reduce(seamed.triangles, finestError), finestError}};
    for (const float error : CoarseErrors) {
        Triangles coarser = reduce(levels[0].triangles, error);
        if (coarser.size() < levels.back().triangles.size() * 9 / 10) levels.push_back({std::move(coarser), error});
    }

    Mesh finest{.positions = mesh.positions, .triangles = levels[0].triangles};
    for (auto& triangle : finest.triangles)
        for (auto& corner : triangle) corner = seamed.origins[corner];
    // A piece of a larger surface is shaded as the whole, which its own triangles do not show at its border.
    const auto normals = mesh.normals.empty() ? ShadingNormals(fullNormals, finest) : mesh.normals;

    Surface surface;
    VertexCopier copier(surface, mesh, normals, color);
    // The coarsest first, so that the few vertices of a distant structure lie together in memory.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        for (auto& triangle : level->triangles) {
            const Vec2* uv = seamed.UvOf(triangle);
            for (auto& corner : triangle) corner = copier.Copy(seamed.origins[corner], uv);
        }
    }
    surface.levels = std::move(levels);
    SplitCreases(surface);
    return surface;
}

} // namespace Content
