/*
 * Builds a tree of boxes over triangles as one flat array in depth-first order. The constructor
 * measures the mesh, sets the grid of `_origin` and `_step` on which boxes are packed, and then
 * lets Builder::Add halve the triangle order recursively; the grid must stand first, since Add
 * packs with it. Positions and indices are borrowed, so they must outlive the tree.
 */
#include "engine/physics/collision_tree.h"

#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace Engine {
namespace {

constexpr float Levels = std::numeric_limits<std::uint16_t>::max();

/// How many nodes a run of `count` triangles takes, halved until each half fits a leaf.
std::size_t NodesFor(std::size_t count, std::size_t leaf) {
    // Halves as Add does, so the reserve made from it is exact: 20 triangles with leaves of 8 give
    // two halves of 10, then four leaves of 5, and 7 nodes in all.
    return count <= leaf ? 1 : 1 + NodesFor(count / 2, leaf) + NodesFor(count - count / 2, leaf);
}

} // namespace

struct CollisionTree::Builder {
    CollisionTree& tree;
    std::vector<Vec3> centres;

    /// A bound rounded outwards by a whole level, which covers the rounding of unpacking it too.
    std::uint16_t Pack(float value, int axis, bool upwards) const {
        const float level = (value - tree._origin[axis]) / tree._step[axis];
        const float packed = upwards ? std::ceil(level) + 1 : std::floor(level) - 1;
        // Written so that NaN ends here too, as casting it to an integer is undefined.
        if (!(packed > 0)) return 0;
        return packed >= Levels ? std::uint16_t(Levels) : std::uint16_t(packed);
    }

    Bounds BoundsOf(std::uint32_t triangle) const {
        const auto [a, b, c] = tree.Corners(triangle);
        return {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
    }

    /// Adds the nodes of `_order[first, last)` and gives back what they cover.
    Bounds Add(std::uint32_t first, std::uint32_t last) {
        const std::size_t at = tree._nodes.size();
        tree._nodes.emplace_back();
        Bounds bounds;
        if (last - first <= LeafSpan) {
            bounds = BoundsOf(tree._order[first]);
            for (std::uint32_t i = first + 1; i < last; ++i) bounds.Encapsulate(BoundsOf(tree._order[i]));
            // Five triangles from place 16 give 16 * 8 + 4 = 132, from which Walk gets back 132 /
            // 8 = 16 and 132 % 8 + 1 = 5.
            tree._nodes[at].link = std::int32_t(first * LeafSpan + (last - first - 1));
        } else {
            Bounds spread{centres[tree._order[first]], centres[tree._order[first]]};
            for (std::uint32_t i = first + 1; i < last; ++i) spread.Encapsulate(centres[tree._order[i]]);
            const Vec3 size = spread.Size();
            const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
            // Split by count and not by position, so that triangles with equal centres still part
            // and the recursion ends.
            const std::uint32_t middle = first + (last - first) / 2;
            const auto begin = tree._order.begin();
            std::nth_element(begin + first, begin + middle, begin + last,
                             [&](std::uint32_t a, std::uint32_t b) { return centres[a][axis] < centres[b][axis]; });
            bounds = Add(first, middle);
            bounds.Encapsulate(Add(middle, last));
            // Both children are in by now, so the difference is the size of this subtree: a branch
            // over two leaves gets -3, and Walk skips three nodes.
            tree._nodes[at].link = -std::int32_t(tree._nodes.size() - at);
        }
        for (int axis = 0; axis < 3; ++axis) {
            tree._nodes[at].min[axis] = Pack(bounds.min[axis], axis, false);
            tree._nodes[at].max[axis] = Pack(bounds.max[axis], axis, true);
        }
        return bounds;
    }
};

CollisionTree::CollisionTree(const MeshData& data) : _positions(data.positions), _indices(data.indices) {
    const std::size_t count = data.indices.size() / 3;
    if (count == 0) return;
    if (count >= std::size_t(std::numeric_limits<std::int32_t>::max()) / LeafSpan)
        throw std::length_error("too many triangles for a collision tree");

    Builder builder{*this, {}};
    builder.centres.resize(count);
    Bounds whole = builder.BoundsOf(0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto [a, b, c] = Corners(i);
        builder.centres[i] = (a + b + c) / 3.f;
        whole.Encapsulate(builder.BoundsOf(i));
    }
    // A level is never finer than a few steps of a float this far from zero, lest unpacking round past the bound.
    const Vec3 far = glm::max(glm::abs(whole.min), glm::abs(whole.max));
    const float magnitude = std::max({far.x, far.y, far.z});
    const float finest = std::max(magnitude * 1e-6f, 1e-30f);
    _origin = whole.min;
    for (int axis = 0; axis < 3; ++axis) {
        const float step = (whole.max[axis] - whole.min[axis]) / (Levels - 2);
        // A flat mesh has no extent on one axis; `finest` keeps that step above zero, since Pack
        // divides by it.
        _step[axis] = std::isfinite(step) ? std::max(step, finest) : 1;
    }

    _order.resize(count);
    std::iota(_order.begin(), _order.end(), 0u);
    _nodes.reserve(NodesFor(count, LeafSpan));
    builder.Add(0, std::uint32_t(count));
}

} // namespace Engine
