/*
 * Makes a pointer record that leads to the given camera through a raycaster on the camera's node,
 * which later calls reuse.
 */
#include "vr_input/ui_events/blank_raycaster.h"

#include "engine/render/camera.h"

namespace Utilities::EventSystemHelpers {

Engine::Ui::PointerEventData BlankRaycaster::PointerFor(Engine::Camera& camera) {
    auto& raycaster = camera.GetNode().GetOrAdd<BlankRaycaster>();
    raycaster.SetPlayerCamera(camera);
    Engine::Ui::PointerEventData pointer;
    pointer.pressRaycast.raycaster = raycaster;
    return pointer;
}

} // namespace Utilities::EventSystemHelpers
