/*
 * Brings vertex pools, batches and the object table up to date with the renderers that have
 * changed. `Update` passes their slots to `UpdateItem`, which uploads vertices within the frame's
 * budget and then calls `Show` or `Hide`. Only afterwards are levels of detail chosen and batches
 * uploaded, so `Collect` and `Drawn` should follow `Update`. An item's vertices outlast its place
 * in a batch and its material use, so that a hidden renderer can come back without an upload.
 */
#include "engine/render/backend/mesh_batcher.h"

#include "engine/core/workers.h"
#include "engine/render/backend/renderer_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace Engine::Backend {
namespace {

constexpr std::ptrdiff_t VerticesInFrame = 100'000;
/// In a pool of steady meshes: 16 MB. A driver that copies a buffer to grow it may stall the frame while it does.
constexpr std::uint32_t VerticesInPool = 1 << 19;
/// Levels of detail and the order of large transparent batches are reviewed once in so many frames.
constexpr int ReviewPeriod = 8;
/// Renderers that are uploaded over several frames are held back until the last has come, but not for longer, in case
/// new ones keep coming.
constexpr int MostHeldFrames = 120;

} // namespace

MeshBatcher::MeshBatcher(RendererRegistry& registry, RenderStatistics& statistics)
    : _registry(registry), _statistics(statistics), _objects(statistics), _changingVertices(statistics) {
    // `EmptyCall` relies on there being a first pool.
    _steadyVertices.emplace_back(statistics, VerticesInPool);
    // Renderers that were registered before this existed are visited by the first update too.
    for (std::uint32_t slot = 0; slot < registry.SlotCount(); ++slot) registry.MarkChanged(slot);
}

void MeshBatcher::Update(const Viewpoint& viewpoint, bool complete) {
    _items.resize(_registry.SlotCount());
    _verticesLeft = complete ? PTRDIFF_MAX : VerticesInFrame;
    _droppedHidden = false;
    // This comes before the changes are taken, so that slots with another look or colour are
    // visited in the same frame.
    for (const std::uint32_t slot : _looks.Refresh()) _registry.MarkChanged(slot);
    _statistics.waitingRenderers = _registry.TakeChanges([this](std::uint32_t slot) { return UpdateItem(slot); });
    ShowHeldOnceAllHaveCome();
    // Batches are dropped only after all items have moved, so one that is emptied and filled again
    // in the same frame survives.
    std::erase_if(_batches, [](const auto& entry) { return entry.second.IsEmpty(); });

    const bool review = complete || ++_frame % ReviewPeriod == 0;
    // The exchange stands first because a review would otherwise skip it and leave the flag set
    // for the next frame.
    if (std::exchange(_shownLevels, false) || review) _detail.Choose(_items, viewpoint);
    for (auto& [key, batch] : _batches) batch.Upload(viewpoint.eye, review);
    _objects.Upload();
    // The task has nothing to do: the meshes are freed along with its capture.
    if (!_released.empty()) PostToWorker([meshes = std::exchange(_released, {})] {});
}

void MeshBatcher::Collect(const Viewpoint& viewpoint, std::vector<DrawCall>& calls) const {
    for (const auto& [key, batch] : _batches) batch.Collect(viewpoint, calls);
}

DrawCall MeshBatcher::EmptyCall(const Material& material) {
    constexpr std::array<std::uint32_t, 3> Corners{};
    if (!_emptyTriangle) {
        VertexPool& first = _steadyVertices.front();
        first.Remove(first.Add({.positions = {Vec3(0)}}, 0)); // The pool must have a buffer.
        const DriverCall call(_statistics);
        _emptyTriangle = GlObject(GlObject::Kind::Buffer);
        // The index buffer binding is part of the vertex array's state, so the vertex array is
        // bound first.
        glBindVertexArray(first.VertexArray());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _emptyTriangle);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof Corners, Corners.data(), GL_STATIC_DRAW);
    }
    return {.material = &material,
            .vertexArray = _steadyVertices.front().VertexArray(),
            .indexBuffer = _emptyTriangle,
            .indices = {0, Corners.size()}};
}

// Collects the batch anew for each shown item, so the cost grows with the items times the calls of
// their batches.
std::vector<DrawnMesh> MeshBatcher::Drawn(const Viewpoint& viewpoint) const {
    std::vector<DrawnMesh> drawn;
    for (std::uint32_t slot = 0; slot < _items.size(); ++slot) {
        const MeshItem& item = _items[slot];
        if (!item.batch || !_registry.At(slot)) continue;
        std::vector<DrawCall> calls;
        item.batch->Collect(viewpoint, calls);
        const auto drawsItem = [&](const DrawCall& call) {
            // An item whose indices start at 300 is drawn by a call for 600 indices from 0, but
            // not by one for 300 from 0.
            return call.indices.first <= item.indices.first &&
                   item.indices.first < call.indices.first + call.indices.count;
        };
        if (std::ranges::any_of(calls, drawsItem))
            drawn.push_back({&item.mesh->Data(), item.IndicesAt(item.lod), _registry.At(slot)->Prepare(),
                             glm::distance(item.centre, viewpoint.eye)});
    }
    return drawn;
}

bool MeshBatcher::UpdateItem(std::uint32_t slot) {
    MeshItem& item = _items[slot];
    MeshRenderer* renderer = _registry.At(slot);
    const bool enabled = renderer && renderer->IsActiveAndEnabled() && renderer->SharedMaterial();
    const Mat4 toWorld = enabled ? renderer->Prepare() : Mat4(1);
    // The vertices are out of date if the renderer has gone, has another mesh, or its mesh has a
    // new version. Being disabled is no reason to drop them.
    if (item.mesh && (!renderer || item.mesh != renderer->GetMesh() || item.meshVersion != item.mesh->Version()))
        DropVertices(item);
    if (!enabled || !renderer->GetMesh() || renderer->GetMesh()->TriangleCount() == 0 || !IsFinite(Vec3(toWorld[3]))) {
        Hide(slot);
        return true;
    }

    if (!item.mesh) {
        const auto& mesh = renderer->GetMesh();
        const bool changing = mesh->Version() > 0;
        // The budget is checked before an upload and not against its size: with 1 vertex left, a
        // mesh of 50,000 still goes, and the next steady one waits. Changing meshes never wait,
        // but use up the budget as well.
        if (_verticesLeft <= 0 && !changing) {
            Hide(slot);
            return false;
        }
        // The pool is chosen while `item.mesh` is still null, so that `DropHiddenVertices`, if
        // room has to be made, passes over this item.
        item.pool = changing || mesh->IsBrief() ? &_changingVertices : &SteadyPoolFor(mesh->Data().positions.size());
        item.mesh = mesh;
        item.meshVersion = mesh->Version();
        item.vertices = item.pool->Add(mesh->Data(), slot);
        _verticesLeft -= item.vertices.count;
        // One that comes back with its vertices still has the level it had.
        if (!mesh->Data().lods.empty()) _shownLevels = true;
        // A body comes whole, and not piece by piece, when it takes several frames.
        if (!changing && !_releasing) {
            item.held = true;
            _held.push_back(slot);
        }
    }
    // Also reached when a held renderer changes again before its release.
    if (item.held) {
        Hide(slot);
        return true;
    }
    Show(slot, *renderer, toWorld);
    return true;
}

void MeshBatcher::ShowHeldOnceAllHaveCome() {
    if (_held.empty()) return;
    // The frames are counted only while renderers wait. Once none do, the held ones are shown at
    // once.
    if (_statistics.waitingRenderers > 0 && ++_heldFrames < MostHeldFrames) return;
    _heldFrames = 0;
    _releasing = true;
    // A slot can be listed twice if its mesh was replaced while it was held, which merely repeats
    // the update.
    for (const std::uint32_t slot : std::exchange(_held, {})) {
        _items[slot].held = false;
        // A replaced mesh may still be waiting for its upload when the time runs out, so its slot
        // is tried again in the next update.
        if (!UpdateItem(slot)) _registry.MarkChanged(slot);
    }
    _releasing = false;
}

void MeshBatcher::Show(std::uint32_t slot, const MeshRenderer& renderer, const Mat4& toWorld) {
    MeshItem& item = _items[slot];
    if (!item.use || item.use->material != renderer.SharedMaterial() || item.use->overrides != renderer.Properties()) {
        // Joining first keeps the look alive, and with it the item's place in its batch.
        MaterialUse* old =
            std::exchange(item.use, &_looks.Join(slot, renderer.SharedMaterial(), renderer.Properties()));
        if (old) _looks.Leave(slot, *old);
    }
    _objects.Set(slot, toWorld, item.use->color);

    const Vec3 x = toWorld[0], y = toWorld[1], z = toWorld[2];
    // The longest axis counts, so that the sphere encloses the mesh under uneven scaling: a scale
    // of (1, 2, 3) gives 3.
    item.scale = std::sqrt(std::max({glm::dot(x, x), glm::dot(y, y), glm::dot(z, z)}));
    item.centre = toWorld * Vec4(item.mesh->Bounds().Center(), 1);
    item.radius = glm::length(item.mesh->Bounds().Extents()) * item.scale;

    // A negative determinant means that the transform mirrors, as a scale of (-1, 1, 1) does. This
    // turns the winding of triangles round, so such items need batches of their own.
    const Batch::Key key{item.use->look.get(), item.pool, renderer.GetNode().GetLayer(), renderer.SortingOrder(),
                         glm::dot(glm::cross(x, y), z) < 0};
    if (item.batch && item.batch->GetKey() == key) return;
    LeaveBatch(item);
    _batches.try_emplace(key, key, _statistics).first->second.Add(item);
}

// The vertices stay in their pool. For an item that is already hidden this does nothing.
void MeshBatcher::Hide(std::uint32_t slot) {
    MeshItem& item = _items[slot];
    LeaveBatch(item);
    if (item.use) _looks.Leave(slot, *std::exchange(item.use, nullptr));
}

void MeshBatcher::LeaveBatch(MeshItem& item) {
    if (item.batch) item.batch->Remove(item);
}

// Tries the cheapest way first: a pool with room, then one with room after hidden meshes have
// gone, then one that may grow, and last a new pool. The deque keeps its pools in place, so the
// pointers in items stay valid.
VertexPool& MeshBatcher::SteadyPoolFor(std::size_t count) {
    const auto find = [&](bool growing) {
        return std::ranges::find_if(_steadyVertices, [&](const VertexPool& pool) {
            return growing ? pool.MayTake(count) : pool.HasRoom(count);
        });
    };
    auto pool = find(false);
    if (pool == _steadyVertices.end()) {
        // Hidden meshes give way before any buffer grows.
        DropHiddenVertices();
        pool = find(false);
    }
    if (pool == _steadyVertices.end()) pool = find(true);
    if (pool != _steadyVertices.end()) return *pool;
    // Made at its full size, since it would grow by copying.
    VertexPool& added = _steadyVertices.emplace_back(_statistics, std::max(VerticesInPool, std::uint32_t(count)));
    added.Reserve();
    return added;
}

void MeshBatcher::DropHiddenVertices() {
    if (std::exchange(_droppedHidden, true)) return;
    // Held items have no batch either, but are spared because they are about to be shown.
    for (MeshItem& item : _items)
        if (item.mesh && !item.batch && !item.held) DropVertices(item);
}

void MeshBatcher::DropVertices(MeshItem& item) {
    LeaveBatch(item);
    item.pool->Remove(item.vertices);
    // A count of 1 means that no one else holds the mesh, so it would be freed here and now.
    if (item.mesh.use_count() == 1) _released.push_back(std::move(item.mesh));
    // All but the material use starts afresh, including `held` and the level of detail. `Show` or
    // `Hide` still needs the use in order to leave it.
    item = {.use = item.use};
}

} // namespace Engine::Backend
