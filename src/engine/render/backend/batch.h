#pragma once

#include "engine/render/backend/draw_call.h"
#include "engine/render/backend/mesh_item.h"

#include <span>
#include <vector>

namespace Engine::Backend {

struct Look;

/// Mesh renderers that are drawn in one call: an index buffer into their vertex pool. One that leaves or changes its
/// level of detail leaves a hole of empty triangles, and the buffer is written anew only when those add up.
class Batch {
public:
    /// What its members have in common.
    struct Key {
        const Look* look;
        const VertexPool* pool;
        Layer layer;
        int sortingOrder;
        bool mirrored;
        auto operator<=>(const Key&) const = default;
    };

    Batch(const Key& key, RenderStatistics& statistics) : _key(key), _statistics(statistics) {}

    const Key& GetKey() const { return _key; }
    bool IsEmpty() const { return _members.empty(); }
    void Add(MeshItem& item);
    void Remove(MeshItem& item);
    /// The item's indices are to be written again.
    void Withdraw(MeshItem& item);

    /// Sends the changes. With `checkOrder`, also sorts transparent members again if they have come out of order.
    void Upload(Vec3 eye, bool checkOrder);
    void Collect(const Viewpoint& viewpoint, std::vector<DrawCall>& calls) const;

private:
    bool IsTransparent() const;
    /// Whether the members blend in the order of the buffer; a few are drawn one by one instead.
    bool NeedsOrder() const;
    /// Whether their order changed.
    bool Sort(Vec3 eye);
    void Rewrite();
    /// For items whose ranges follow one another without a gap.
    void WriteIndices(std::span<MeshItem* const> neighbours);
    void Write(std::size_t first, std::span<const std::uint32_t> indices);

    Key _key;
    RenderStatistics& _statistics;
    GlObject _buffer{GlObject::Kind::Buffer};
    std::uint32_t _capacity = 0;
    RangeAllocator _ranges;
    std::vector<MeshItem*> _members;
    std::vector<Range> _vacated;
    bool _changed = false;
};

} // namespace Engine::Backend
