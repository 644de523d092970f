#pragma once

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/events/pointer_event_data.h"

namespace EventSystemHelpers {

/// Sends drag events alone, to the widget whose collider is hit as the drag begins. Its owner updates it each frame.
class EventSystemDragProcessor {
public:
    EventSystemDragProcessor(std::function<bool()> isDragging, std::function<Vec2()> dragScreenPosition,
                             std::function<RaycastHit()> raycastHit, Camera& camera);
    void Update();

private:
    void Begin();

    std::function<bool()> _isDragging;
    std::function<Vec2()> _dragScreenPosition;
    std::function<RaycastHit()> _raycastHit;
    Ui::PointerEventData _pointer;
};

} // namespace EventSystemHelpers
