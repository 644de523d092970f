#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/ui/events/pointer_event_data.h"

namespace EventSystemHelpers {

/// Sends drag events alone, to the widget whose collider is hit as the drag begins. Its owner updates it each frame.
class EventSystemDragProcessor {
public:
    EventSystemDragProcessor(std::function<bool()> isDragging, std::function<Engine::Vec2()> dragScreenPosition,
                             std::function<Engine::RaycastHit()> raycastHit, Engine::Camera& camera);
    void Update();

private:
    void Begin();

    std::function<bool()> _isDragging;
    std::function<Engine::Vec2()> _dragScreenPosition;
    std::function<Engine::RaycastHit()> _raycastHit;
    Engine::Ui::PointerEventData _pointer;
};

} // namespace EventSystemHelpers
