/*
 * Adds grabbing to the default mapping: each override runs the base version first and then binds
 * its holds.
 */
#include "vr_input/mapping/player_controller_mapping.h"

#include "vr_input/devices/mouse_controller.h"
#include "vr_input/mapping/default_extensions.h"

using namespace Engine;

namespace Presenters {

void PlayerControllerMapping::InitGenericController(InteractiveObjectController& controller) {
    DefaultControllerMapping::InitGenericController(controller);
    // Grip and trigger are bound separately, and either may be null. Where both exist, a hold on
    // one does nothing while the other has filled the hand.
    if (const auto* grip = controller.Grip())
        DefaultExtensions::Grab(*grip, controller, InteractionPresenter(), {.accio = true});
    if (const auto* trigger = controller.Trigger())
        DefaultExtensions::Grab(*trigger, controller, InteractionPresenter(), {.accio = true});
}

void PlayerControllerMapping::InitMouse(Controllers::MouseController& controller) {
    DefaultControllerMapping::InitMouse(controller);
    DefaultExtensions::Grab(controller.Left(), controller, InteractionPresenter());
}

} // namespace Presenters
