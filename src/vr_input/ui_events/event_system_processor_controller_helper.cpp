/*
 * Decides each frame whether the ray is on a canvas and whether a drag goes on past its edge, then
 * projects one point of the ray through the camera, carrying the distance of the last hit between
 * frames.
 */
#include "vr_input/ui_events/event_system_processor_controller_helper.h"

#include "engine/render/camera.h"
#include "vr_input/ui_events/event_system_processor_target.h"

using namespace Engine;

namespace EventSystemHelpers {

Vec2 EventSystemDragProcessorExtensions::ToScreenPosition(const RaycastHit& hit, const Node& raycastOrigin,
                                                          const Camera& camera, float& lastDistance) {
    if (hit.collider) lastDistance = hit.distance;
    return camera.WorldToScreenPoint(hit.collider ? hit.point : raycastOrigin.TransformPoint({0, 0, lastDistance}));
}

void EventSystemProcessorControllerHelper::Update(const RaycastHit& raycastHit, bool buttonPressed) {
    const bool onCanvas = raycastHit.collider && raycastHit.collider->GetNode().Get<EventSystemProcessorTarget>();
    // Must come before `_uiFocused` is overwritten, which still tells of the last frame. A press
    // that starts off the canvas is no drag until the held ray has entered one and left it.
    _dragging = buttonPressed && (_dragging || (_uiFocused && !onCanvas));
    _uiFocused = onCanvas;
    // A wall far behind the canvas would make the dragged thing jump.
    _screenPosition = ToScreenPosition(_dragging && !onCanvas ? RaycastHit{} : raycastHit);
}

Vec2 EventSystemProcessorControllerHelper::ToScreenPosition(const RaycastHit& raycastHit) {
    return EventSystemDragProcessorExtensions::ToScreenPosition(raycastHit, *_raycastOrigin, *_camera, _lastDistance);
}

} // namespace EventSystemHelpers
