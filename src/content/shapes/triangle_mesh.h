#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <vector>

namespace Content {

using Engine::Bounds;
using Engine::Color;
using Engine::Mat4;
using Engine::Vec2;
using Engine::Vec3;

/// Welded triangles, as the shape tools make them. For each, cross(b - a, c - a) points outward.
struct TriangleMesh {
    std::vector<Vec3> positions;
    std::vector<Color> colours; ///< One for each position.
    std::vector<std::uint32_t> indices;

    void Append(const TriangleMesh& other);
    /// A mirroring matrix leaves the triangles facing outward.
    void Transform(const Mat4& matrix);
    /// Of a closed mesh; negative if it is inside out.
    float Volume() const;
};

/// The reflection that swaps the body's left and right.
Mat4 SideMirror();

} // namespace Content
