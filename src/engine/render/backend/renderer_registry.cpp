/*
 * Gives renderers reusable slot numbers and queues the slots that changed. The `changed` flag
 * keeps a slot from being queued twice.
 */
#include "engine/render/backend/renderer_registry.h"

#include <utility>

namespace Engine::Backend {

std::uint32_t RendererRegistry::Add(MeshRenderer& renderer) {
    if (_free.empty()) {
        _free.push_back(std::uint32_t(_slots.size()));
        _slots.emplace_back();
    }
    const std::uint32_t slot = _free.back();
    _free.pop_back();
    _slots[slot].renderer = &renderer;
    return slot;
}

void RendererRegistry::Remove(std::uint32_t slot) {
    _slots[slot].renderer = nullptr;
    _free.push_back(slot);
    // A removed slot counts as changed too, so `update` gets to see that its renderer is now null.
    MarkChanged(slot);
}

void RendererRegistry::MarkChanged(std::uint32_t slot) {
    if (!std::exchange(_slots[slot].changed, true)) _changed.push_back(slot);
}

std::size_t RendererRegistry::TakeChanges(const std::function<bool(std::uint32_t)>& update) {
    // The list is emptied first, so slots queued during the walk go into a new one and do not
    // disturb the loop.
    for (const std::uint32_t slot : std::exchange(_changed, {})) {
        if (update(slot))
            _slots[slot].changed = false;
        else
            _changed.push_back(slot);
    }
    return _changed.size();
}

} // namespace Engine::Backend
