#pragma once

#include "engine/core/object.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Camera;
class GeometryRenderer;
class MeshRenderer;
} // namespace Engine

namespace Engine::Backend {

/// A world's renderers and cameras, and which mesh renderers have changed since the last picture. It needs no OpenGL.
class RendererRegistry final : public Object {
public:
    /// Gives the renderer's slot, which it keeps for life.
    std::uint32_t Add(MeshRenderer& renderer);
    void Remove(std::uint32_t slot);
    /// Null for a free slot.
    MeshRenderer* At(std::uint32_t slot) const { return _slots[slot].renderer; }
    std::size_t SlotCount() const { return _slots.size(); }

    void MarkChanged(std::uint32_t slot);
    /// Hands each changed slot to `update`. Those for which it returns false stay changed; gives their number.
    std::size_t TakeChanges(const std::function<bool(std::uint32_t)>& update);

    void Show(GeometryRenderer& renderer) { _geometryRenderers.push_back(&renderer); }
    void Hide(GeometryRenderer& renderer) { std::erase(_geometryRenderers, &renderer); }
    const std::vector<GeometryRenderer*>& GeometryRenderers() const { return _geometryRenderers; }

    void Show(Camera& camera) { _cameras.push_back(&camera); }
    void Hide(Camera& camera) { std::erase(_cameras, &camera); }
    const std::vector<Camera*>& Cameras() const { return _cameras; }

private:
    struct Slot {
        MeshRenderer* renderer = nullptr;
        bool changed = false;
    };

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free, _changed;
    std::vector<GeometryRenderer*> _geometryRenderers;
    std::vector<Camera*> _cameras;
};

} // namespace Engine::Backend
