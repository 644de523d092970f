#pragma once

#include "engine/render/backend/batch.h"
#include "engine/render/backend/detail_chooser.h"
#include "engine/render/backend/drawn_mesh.h"
#include "engine/render/backend/material_looks.h"
#include "engine/render/backend/object_table.h"
#include "engine/render/backend/vertex_pool.h"

#include <deque>
#include <map>

namespace Engine::Backend {

class RendererRegistry;

/// Keeps the device's picture of all mesh renderers. Batches persist, and a frame visits only the renderers that have
/// changed. A renderer's vertices are uploaded when it is first shown, and stay while it is hidden, until
/// the room is needed.
class MeshBatcher {
public:
    MeshBatcher(RendererRegistry& registry, RenderStatistics& statistics);

    void Update(const Viewpoint& viewpoint, bool complete);
    void Collect(const Viewpoint& viewpoint, std::vector<DrawCall>& calls) const;
    /// What the calls of `Collect` draw.
    std::vector<DrawnMesh> Drawn(const Viewpoint& viewpoint) const;
    bool IsShown(std::uint32_t slot) const { return slot < _items.size() && _items[slot].batch; }
    /// A call that is set up as a batch's would be, but whose one triangle has no area.
    DrawCall EmptyCall(const Material& material);
    GLuint ObjectTexture() const { return _objects.Texture(); }

private:
    /// False if the renderer has to wait for its upload.
    bool UpdateItem(std::uint32_t slot);
    void Show(std::uint32_t slot, const MeshRenderer& renderer, const Mat4& toWorld);
    void Hide(std::uint32_t slot);
    void ShowHeldOnceAllHaveCome();
    void LeaveBatch(MeshItem& item);
    /// One with room for so many vertices of a steady mesh.
    VertexPool& SteadyPoolFor(std::size_t count);
    /// At most once a frame.
    void DropHiddenVertices();
    void DropVertices(MeshItem& item);

    RendererRegistry& _registry;
    RenderStatistics& _statistics;
    ObjectTable _objects;
    /// Meshes that change are kept apart, since a driver may copy a whole buffer that is written while in use, and so
    /// are brief ones, which would push hidden steady ones out. Steady ones fill several pools, so that none grows
    /// large by copying.
    std::deque<VertexPool> _steadyVertices;
    VertexPool _changingVertices;
    GlObject _emptyTriangle;
    MaterialLooks _looks;
    DetailChooser _detail;
    std::deque<MeshItem> _items; ///< By slot.
    std::map<Batch::Key, Batch> _batches;
    /// Meshes that only this held, to be freed by a worker, which takes a while for many.
    std::vector<std::shared_ptr<Mesh>> _released;
    std::ptrdiff_t _verticesLeft = 0; ///< That this frame may still upload.
    std::vector<std::uint32_t> _held; ///< Slots of the renderers that wait for others to be uploaded.
    int _heldFrames = 0;
    bool _releasing = false;
    std::uint64_t _frame = 0;
    bool _droppedHidden = false;
    bool _shownLevels = false; ///< Whether a mesh with levels of detail has just been uploaded, at full detail.
};

} // namespace Engine::Backend
