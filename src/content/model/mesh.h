#pragma once

#include "engine/core/math.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Content {

using Engine::Bounds;
using Engine::Color;
using Engine::Mat4;
using Engine::Quat;
using Engine::Vec2;
using Engine::Vec3;

/// The smallest box around the points; without any, an empty one at the origin.
Bounds BoundsOf(std::span<const Vec3> points);

/// A welded triangle surface in the pack's frame: metres, upright, facing +z, the body's left at -x, the soles at
/// y = 0. For a triangle (a, b, c), cross(b - a, c - a) points outward. Normals, levels of detail and occlusion are
/// worked out when the pack is written, but for the normals of a piece cut out of a larger surface.
struct Mesh {
    using Triangle = std::array<std::uint32_t, 3>;

    std::vector<Vec3> positions;
    std::vector<Triangle> triangles;
    /// Empty, or one for each position, in which case they replace the structure's colour (a muscle's pale tendon).
    std::vector<Color> colors;
    /// Empty, or one for each position, in which case they shade it: the whole's, so that the pieces of a surface
    /// show no seams where they meet. Moving the positions leaves them stale.
    std::vector<Vec3> normals;

    bool Empty() const { return triangles.empty(); }
    Bounds GetBounds() const;
    /// The centre of a triangle.
    Vec3 Center(const Triangle& triangle) const;
    /// Outward, and twice as long as the triangle's area.
    Vec3 AreaNormal(const Triangle& triangle) const;
    /// Smooth unit normals, one for each position, or the ones that it carries.
    std::vector<Vec3> Normals() const;
    /// Negative when a closed surface is inside out.
    float Volume() const;

    /// If only one of the two has colours, the other's vertices turn white.
    void Append(const Mesh& other);
    /// A mirroring matrix also turns the triangles round, so that they still face outward.
    void Transform(const Mat4& matrix);
    /// The same shape on the other side of the body.
    Mesh Mirrored() const;
    void Flip();
    /// Joins vertices at equal positions, and drops collapsed triangles and unused vertices.
    void Weld();
};

} // namespace Content
