#pragma once

#include "engine/core/math.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

struct MeshData;

/// A tree of boxes over a mesh's triangles, for the queries of physics. It points into the mesh's own positions and
/// indices, and keeps of its own only the boxes, in 16 bits an axis within the mesh's bounds, and the order of the
/// triangles, so that a leaf is a short run of that order. A box is never smaller than what it holds.
class CollisionTree {
public:
    /// Throws `std::length_error` for more triangles than a leaf can point at.
    explicit CollisionTree(const MeshData& data);
    CollisionTree(const CollisionTree&) = delete;
    CollisionTree& operator=(const CollisionTree&) = delete;

    std::size_t TriangleCount() const { return _order.size(); }
    std::array<Vec3, 3> Corners(std::uint32_t triangle) const {
        const std::uint32_t* corner = &_indices[std::size_t(triangle) * 3];
        return {_positions[corner[0]], _positions[corner[1]], _positions[corner[2]]};
    }
    /// What the tree holds of its own.
    std::size_t Bytes() const { return _nodes.capacity() * sizeof(Node) + _order.capacity() * sizeof(std::uint32_t); }

    /// Calls `visit` with the index of each triangle whose bounds meet `box`, once.
    template <class F>
    void ForTrianglesIn(const Bounds& box, F visit) const;
    /// Calls `visit` with the index of each triangle near the segment from `from` to `to`, among them every one that
    /// it crosses. `visit` returns how far along the segment, 0 to 1, a nearer triangle may still lie.
    template <class F>
    void ForTrianglesAlong(Vec3 from, Vec3 to, F visit) const;

private:
    /// A leaf's `link` is its first place in `_order` times `LeafSpan` plus its count less one; a branch's, less
    /// than zero, is how far on the next node outside it lies. The nodes come in the order of a walk down the tree.
    struct Node {
        std::array<std::uint16_t, 3> min, max;
        std::int32_t link;
    };
    static constexpr std::uint32_t LeafSpan = 8;
    struct Builder;

    Bounds Unpack(const Node& node) const {
        return {_origin + Vec3(node.min[0], node.min[1], node.min[2]) * _step,
                _origin + Vec3(node.max[0], node.max[1], node.max[2]) * _step};
    }
    /// Calls `visit` with the triangles of each leaf whose box `meets`, walking past the branches it does not.
    template <class Meets, class F>
    void Walk(Meets meets, F visit) const;

    std::span<const Vec3> _positions;
    std::span<const std::uint32_t> _indices;
    Vec3 _origin{0};
    Vec3 _step{1};
    std::vector<Node> _nodes;
    std::vector<std::uint32_t> _order;
};

template <class Meets, class F>
void CollisionTree::Walk(Meets meets, F visit) const {
    for (std::size_t at = 0; at < _nodes.size();) {
        const Node& node = _nodes[at];
        const bool met = meets(node);
        if (node.link >= 0) {
            if (met) {
                const std::uint32_t first = std::uint32_t(node.link) / LeafSpan;
                const std::uint32_t count = std::uint32_t(node.link) % LeafSpan + 1;
                for (std::uint32_t i = first; i < first + count; ++i) visit(_order[i]);
            }
            ++at;
        } else {
            at += met ? 1 : std::size_t(-node.link);
        }
    }
}

template <class F>
void CollisionTree::ForTrianglesIn(const Bounds& box, F visit) const {
    Walk([&](const Node& node) { return Unpack(node).Intersects(box); },
         [&](std::uint32_t triangle) {
             const auto [a, b, c] = Corners(triangle);
             if (Bounds{glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))}.Intersects(box)) visit(triangle);
         });
}

template <class F>
void CollisionTree::ForTrianglesAlong(Vec3 from, Vec3 to, F visit) const {
    const Vec3 direction = to - from;
    Vec3 inverse(0);
    std::array<bool, 3> along{};
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] = 1 / direction[axis];
        along[axis] = direction[axis] != 0 && std::isfinite(inverse[axis]);
    }
    float reach = 1;
    const auto crosses = [&](const Bounds& bounds, float slack) {
        float enter = 0, leave = reach;
        for (int axis = 0; axis < 3; ++axis) {
            if (!along[axis]) {
                if (from[axis] < bounds.min[axis] || from[axis] > bounds.max[axis]) return false;
                continue;
            }
            float near = (bounds.min[axis] - from[axis]) * inverse[axis];
            float far = (bounds.max[axis] - from[axis]) * inverse[axis];
            if (near > far) std::swap(near, far);
            enter = std::max(enter, near);
            leave = std::min(leave, far);
        }
        return enter <= leave + slack;
    };
    // A leaf holds several triangles: each is tried only where its own bounds meet what is left of the segment, with a
    // little room for the rounding of a segment that grazes them.
    Walk([&](const Node& node) { return crosses(Unpack(node), 0); },
         [&](std::uint32_t triangle) {
             const auto [a, b, c] = Corners(triangle);
             if (crosses({glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))}, 1e-5f))
                 reach = std::min(reach, visit(triangle));
         });
}

} // namespace Engine
