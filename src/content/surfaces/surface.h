#pragma once

#include "content/model/mesh.h"

namespace Content {

/// A mesh as a pack stores it: ready to draw, with levels of detail that share its vertices. In the pack's frame.
struct Surface {
    struct Level {
        std::vector<Mesh::Triangle> triangles;
        float error = 0; ///< How far it may stray from the true shape, in metres.
    };

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec3> colors;  ///< In linear light.
    std::vector<Vec2> uvs;     ///< Into the subpart palette, from its top left; empty if it cannot be painted.
    std::vector<Level> levels; ///< Fine to coarse.

    Bounds GetBounds() const;
    /// The coarsest level that strays no further than `error`, or else the finest.
    const Level& LevelWithin(float error) const;
    /// Makes this the union of the two.
    void Append(const Surface& other);
};

/// The errors at which levels of detail are made, beyond the finest.
inline constexpr float CoarseErrors[] = {0.0004f, 0.001f, 0.0025f};

Vec3 ToLinear(Color color);
Color FromLinear(Vec3 light);

} // namespace Content
