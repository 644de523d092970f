/*
 * Turns a polled dragging state into the UI's begin, drag and end events. Each Update compares the
 * callback's answer with the pointer's own dragging flag to see whether a drag starts, goes on or
 * ends. The target is chosen once, in Begin, and keeps receiving events until the end, even if the
 * ray has left it.
 */
#include "vr_input/ui_events/event_system_drag_processor.h"

#include "engine/ui/events/handlers.h"
#include "vr_input/ui_events/blank_raycaster.h"

using namespace Engine;

namespace EventSystemHelpers {

using namespace Engine::Ui;

EventSystemDragProcessor::EventSystemDragProcessor(std::function<bool()> isDragging,
                                                   std::function<Vec2()> dragScreenPosition,
                                                   std::function<RaycastHit()> raycastHit, Camera& camera)
    : _isDragging(std::move(isDragging)),
      _dragScreenPosition(std::move(dragScreenPosition)),
      _raycastHit(std::move(raycastHit)),
      _pointer(Utilities::EventSystemHelpers::BlankRaycaster::PointerFor(camera)) {}

void EventSystemDragProcessor::Update() {
    if (_isDragging()) {
        const Vec2 position = _dragScreenPosition();
        // The exchange stores the new position and yields the old one: from (10, 10) to (14, 9)
        // the delta is (4, -1).
        _pointer.delta = position - std::exchange(_pointer.position, position);
        if (!_pointer.dragging) Begin();
        Execute(_pointer.pointerDrag, &IDragHandler::OnDrag, _pointer);
    } else if (_pointer.dragging) {
        Execute(_pointer.pointerDrag, &IEndDragHandler::OnEndDrag, _pointer);
        // Cleared only after the end event, which still needs its target.
        _pointer.pointerDrag = nullptr;
        _pointer.dragging = false;
    }
}

void EventSystemDragProcessor::Begin() {
    const Ref<Collider> collider = _raycastHit().collider;
    _pointer.pointerDrag = collider ? FindHandler<IDragHandler>(collider->GetNode()) : nullptr;
    Execute(_pointer.pointerDrag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, _pointer);
    Execute(_pointer.pointerDrag, &IBeginDragHandler::OnBeginDrag, _pointer);
    // Set even if no widget was found, so a drag that began on nothing does not pick up a widget
    // on its way.
    _pointer.dragging = true;
}

} // namespace EventSystemHelpers
