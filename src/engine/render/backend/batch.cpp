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

/// The item's indices as they point into its pool. They overwrite `out` from `at` on.
void CopyIndices(const MeshItem& item, std::vector<std::uint32_t>& out, std::size_t at) {
    std::ranges::transform(item.IndicesAt(item.lod), out.data() + at,
                           [first = item.vertices.first](std::uint32_t index) { return first + index; });
}

} // namespace

void Batch::Add(MeshItem& item) {
    item.batch = this;
    item.placeInBatch = _members.size();
    _members.push_back(&item);
    _changed = true;
}

void Batch::Remove(MeshItem& item) {
    Withdraw(item);
    _members.back()->placeInBatch = item.placeInBatch;
    _members[item.placeInBatch] = _members.back();
    _members.pop_back();
    item.batch = nullptr;
}

void Batch::Withdraw(MeshItem& item) {
    _ranges.Free(item.indices);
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
    for (std::size_t place = 0; place < _members.size(); ++place) _members[place]->placeInBatch = place;
    return true;
}

void Batch::Upload(Vec3 eye, bool checkOrder) {
    const bool changed = std::exchange(_changed, false);
    if (NeedsOrder()) {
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
    const bool wasteful = _ranges.End() - _ranges.Used() > _ranges.Used() / 16;
    if (wasteful || _ranges.End() > _capacity || added.size() + _vacated.size() > MostPatches) {
        Sort(eye);
        return Rewrite();
    }
    std::vector<std::uint32_t> indices;
    for (const Range range : std::exchange(_vacated, {})) {
        indices.assign(range.count, 0);
        Write(range, indices);
    }
    for (const MeshItem* item : added) {
        indices.resize(item->indices.count);
        CopyIndices(*item, indices, 0);
        Write(item->indices, indices);
    }
}

void Batch::Rewrite() {
    _ranges = {};
    _vacated.clear();
    for (MeshItem* item : _members) item->indices = _ranges.Allocate(std::uint32_t(item->IndicesAt(item->lod).size()));
    // Kept between calls: fresh pages for some megabytes would cost more than filling them.
    static thread_local std::vector<std::uint32_t> indices;
    if (indices.size() < _ranges.End()) indices.resize(_ranges.End());
    for (const MeshItem* item : _members) CopyIndices(*item, indices, item->indices.first);

    if (_ranges.End() > _capacity || _ranges.End() < _capacity / 4) {
        _capacity = _ranges.End() + _ranges.End() / 4;
        const DriverCall call(_statistics);
        glBindVertexArray(_key.pool->VertexArray());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, _capacity * sizeof(std::uint32_t), nullptr, GL_DYNAMIC_DRAW);
    }
    Write({0, _ranges.End()}, indices);
}

void Batch::Write(Range range, const std::vector<std::uint32_t>& indices) {
    constexpr std::size_t IndexBytes = sizeof(std::uint32_t);
    const DriverCall call(_statistics);
    glBindVertexArray(_key.pool->VertexArray());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffer);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, range.first * IndexBytes, range.count * IndexBytes, indices.data());
    _statistics.uploadedBytes += range.count * IndexBytes;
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
        add({0, _ranges.End()}, glm::distance(_members[_members.size() / 2]->centre, viewpoint.eye));
    }
}

} // namespace Engine::Backend
