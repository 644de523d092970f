#pragma once

#include "engine/render/backend/draw_call.h"
#include "engine/render/backend/mesh_item.h"

#include <deque>
#include <vector>

namespace Engine::Backend {

/// Gives each shown mesh the coarsest level whose error on screen stays within one tolerance for all: half a pixel, or
/// as much more as it takes to stay within the triangle budget.
class DetailChooser {
public:
    static constexpr std::size_t TriangleBudget = 300'000;

    /// Sets each item's `lod`, and withdraws those that changed from their batches.
    void Choose(std::deque<MeshItem>& items, const Viewpoint& viewpoint);

private:
    /// One level of one item. An item's levels lie together, fine to coarse.
    struct Level {
        float pixelError;
        std::uint32_t triangles;
    };
    struct Candidate {
        MeshItem* item;
        std::size_t firstLevel, levelCount;
    };

    void AddCandidate(MeshItem& item, const Viewpoint& viewpoint);
    std::size_t LevelOf(const Candidate& candidate, float tolerance) const;
    std::size_t TrianglesAt(int step) const;

    std::vector<Candidate> _candidates;
    std::vector<Level> _levels;
    int _step = 0; ///< Of the tolerance.
};

} // namespace Engine::Backend
