/*
 * Keeps one index buffer that draws many meshes out of a shared vertex pool. Adding, removing and
 * withdrawing members is only bookkeeping that raises a flag; the next upload gives index ranges
 * to members without one, then patches the buffer or rewrites it whole. Collecting turns the
 * ranges of the last upload into draw calls, so it has to come after it. Members are not owned,
 * but each carries its place and index range, which are kept up to date here.
 */
#include "engine/render/backend/batch.h"

#include "engine/render/backend/material_looks.h"
#include "engine/render/backend/vertex_pool.h"

#include <algorithm>

namespace Engine::Backend {
namespace {

/// Up to this many members are culled, and if transparent are sorted among everything else, one by one.
constexpr std::size_t FewMembers = 8;
/// With more writes than this, one large one is cheaper.
constexpr std::size_t MostPatches = 96;

/// Indices go to the device in pieces of this many, which stay in the processor's cache. Fresh pages for a whole
/// batch would cost more than filling them.
constexpr std::size_t IndicesInPiece = 16 * 1024;

} // namespace

void Batch::Add(MeshItem& item) {
    item.batch = this;
    item.placeInBatch = _members.size();
    _members.push_back(&item);
    _changed = true;
}

// The last member fills the gap, so nothing else moves, but the sorted order may break: removing A
// from A, B, C leaves C, B.
void Batch::Remove(MeshItem& item) {
    Withdraw(item);
    _members.back()->placeInBatch = item.placeInBatch;
    _members[item.placeInBatch] = _members.back();
    _members.pop_back();
    item.batch = nullptr;
}

void Batch::Withdraw(MeshItem& item) {
    _ranges.Free(item.indices);
    // The buffer still holds the old triangles, so the range is remembered until zeros cover it.
    // The empty range left in the item is what makes `Upload` allocate a new one.
    if (item.indices.count > 0) _vacated.push_back(std::exchange(item.indices, {}));
    _changed = true;
}

bool Batch::IsTransparent() const {
    return _key.look->material->RenderQueue() >= RenderQueue::FirstTransparent;
}

bool Batch::NeedsOrder() const {
    return _members.size() > FewMembers && IsTransparent();
}

bool Batch::Sort(Vec3 eye) {
    for (MeshItem* item : _members) item->distance = glm::distance(item->centre, eye);
    // Opaque ones go from near to far, so that hidden pixels fail the depth test before they are shaded.
    const auto order = [sign = IsTransparent() ? -1.f : 1.f](const MeshItem* item) { return sign * item->distance; };
    if (std::ranges::is_sorted(_members, {}, order)) return false;
    std::ranges::sort(_members, {}, order);
    // `Remove` finds a member by its place, so the places must follow every reordering.
    for (std::size_t place = 0; place < _members.size(); ++place) _members[place]->placeInBatch = place;
    return true;
}

void Batch::Upload(Vec3 eye, bool checkOrder) {
    const bool changed = std::exchange(_changed, false);
    if (NeedsOrder()) {
        // `Sort` stands first so that it also runs after a change, when a rewrite follows whatever
        // it returns. If only the eye has moved, an order that still holds costs no upload.
        if ((changed || checkOrder) && (Sort(eye) || changed)) Rewrite();
        return;
    }
    if (!changed) return;

    std::vector<MeshItem*> added;
    for (MeshItem* item : _members) {
        if (item->indices.count > 0) continue;
        item->indices = _ranges.Allocate(std::uint32_t(item->IndicesAt(item->lod).size()));
        added.push_back(item);
    }
    // Holes may reach a sixteenth of what is used: with 1600 indices in use, an end at 1700 can
    // still be patched, one at 1701 means a rewrite.
    const bool wasteful = _ranges.End() - _ranges.Used() > _ranges.Used() / 16;
    if (wasteful || _ranges.End() > _capacity || added.size() + _vacated.size() > MostPatches) {
        // Must precede `Rewrite`, which lays out the ranges in the order of the members.
        Sort(eye);
        return Rewrite();
    }
    // Zeros go first, because a new range may reuse a vacated place and would otherwise be wiped.
    // Three equal indices make a triangle without area.
    for (const Range range : std::exchange(_vacated, {})) Write(range.first, std::vector<std::uint32_t>(range.count));
    for (MeshItem* const& item : added) WriteIndices({&item, 1});
}

void Batch::Rewrite() {
    _ranges = {};
    _vacated.clear();
    for (MeshItem* item : _members) item->indices = _ranges.Allocate(std::uint32_t(item->IndicesAt(item->lod).size()));
    // A quarter is kept spare, and storage is replaced only outside wide limits. An end at 1000
    // gives a capacity of 1250, which then serves any end from 312 to 1250.
    if (_ranges.End() > _capacity || _ranges.End() < _capacity / 4) {
        _capacity = _ranges.End() + _ranges.End() / 4;
        // Ends with this block, since `Write` starts a `DriverCall` of its own and two must not
        // nest.
        const DriverCall call(_statistics);
        glBindVertexArray(_key.pool->VertexArray());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, _capacity * sizeof(std::uint32_t), nullptr, GL_DYNAMIC_DRAW);
    }
    WriteIndices(_members);
}

// Needs at least one item, whose range says where writing starts. 40000 indices go out as two
// pieces of 16384 and a last one of 7232.
void Batch::WriteIndices(std::span<MeshItem* const> neighbours) {
    std::array<std::uint32_t, IndicesInPiece> piece;
    std::size_t first = neighbours.front()->indices.first, filled = 0;
    for (const MeshItem* item : neighbours) {
        for (std::span rest = item->IndicesAt(item->lod); !rest.empty();) {
            const std::size_t count = std::min(rest.size(), piece.size() - filled);
            // A mesh counts its vertices from 0, the pool does not: index 3 of an item whose
            // vertices start at 500 becomes 503.
            std::ranges::transform(rest.first(count), piece.data() + filled,
                                   [base = item->vertices.first](std::uint32_t index) { return base + index; });
            rest = rest.subspan(count);
            filled += count;
            if (filled < piece.size()) continue;
            Write(first, piece);
            first += std::exchange(filled, 0);
        }
    }
    Write(first, std::span(piece).first(filled));
}

void Batch::Write(std::size_t first, std::span<const std::uint32_t> indices) {
    const DriverCall call(_statistics);
    // The vertex array records the index buffer binding, so the pool's own must be bound first or
    // another one would be altered.
    glBindVertexArray(_key.pool->VertexArray());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffer);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, first * sizeof(std::uint32_t), indices.size_bytes(), indices.data());
    _statistics.uploadedBytes += indices.size_bytes();
}

void Batch::Collect(const Viewpoint& viewpoint, std::vector<DrawCall>& calls) const {
    if (!viewpoint.cullingMask.Contains(_key.layer)) return;
    const auto seen = [&](const MeshItem* item) { return viewpoint.SeesSphere(item->centre, item->radius); };
    const auto add = [&](Range indices, float distance) {
        const Material& material = *_key.look->material;
        calls.push_back({.material = &material,
                         .vertexArray = _key.pool->VertexArray(),
                         .indexBuffer = _buffer,
                         .indices = indices,
                         .mirrored = _key.mirrored,
                         .queue = material.RenderQueue(),
                         .sortingOrder = _key.sortingOrder,
                         .distance = distance});
    };
    if (IsTransparent() && !NeedsOrder()) {
        for (const MeshItem* item : _members)
            if (seen(item)) add(item->indices, glm::distance(item->centre, viewpoint.eye));
    } else if (std::ranges::any_of(_members, seen)) {
        // One call draws the whole buffer, holes included, even if a single member is in view. The
        // middle member stands for the distance of all.
        add({0, _ranges.End()}, glm::distance(_members[_members.size() / 2]->centre, viewpoint.eye));
    }
}

} // namespace Engine::Backend
