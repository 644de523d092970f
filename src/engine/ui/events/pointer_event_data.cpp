/*
 * Finds the ray of a pointer through the camera of the canvas that was pressed, so a drag keeps
 * its view while the pointer passes over other canvases; without a camera the ray starts at the
 * pixel position itself.
 */
#include "engine/ui/events/pointer_event_data.h"

#include "engine/render/camera.h"
#include "engine/ui/events/raycaster.h"

namespace Engine::Ui {

Ref<Camera> PointerEventData::PressCamera() const {
    return pressRaycast.raycaster ? pressRaycast.raycaster->EventCamera() : nullptr;
}

Ray PointerEventData::PressRay() const {
    return ScreenRay(PressCamera(), position);
}

Ray ScreenRay(const Ref<Camera>& camera, Vec2 position) {
    constexpr float InFrontOfEverything = -1000;
    return camera ? camera->ScreenPointToRay(position) : Ray{Vec3(position, InFrontOfEverything)};
}

} // namespace Engine::Ui
