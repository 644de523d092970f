/*
 * Builds a wand's elements from the headset's readings, or takes those of an `OpenVrController`.
 * The first constructor stores the address of each element in `_roles`, and the second adds none
 * of its own.
 */
#include "vr_input/devices/vive_controller.h"

#include "vr_input/devices/pose_only_controllers.h"
#include "vr_input/mapping/controller_mapping.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

namespace Controllers {

ViveController::ViveController(const Setup& setup) : OculusController(setup) {
    _roles.trigger = &AddElement<InputElements::Trigger>(AxisPosition(&XrController::trigger),
                                                         InputSettings().DefaultTriggerSettings(),
                                                         MakeButton(ButtonPressed(XrButton::Trigger)));
    _roles.grip = &AddButton(ButtonPressed(XrButton::Grip));
    _roles.menu = &AddButton(ButtonPressed(XrButton::Menu));
    _roles.touchpad = &AddElement<InputElements::Touchpad>(AxisPosition(&XrController::touchpad),
                                                           MakeButton(ButtonPressed(XrButton::Touchpad)),
                                                           MakeButton(ButtonTouched(XrButton::Touchpad)));
}

// The header only declares `OpenVrController` by name. Its definition comes from
// `pose_only_controllers.h`, which lets the compiler know its base classes here.
ViveController::ViveController(const OpenVrController& controller) : OculusController(&controller) {}

void ViveController::InitOpenVrInteraction(IControllerMapping& mapping) {
    mapping.InitViveController(*this);
}

} // namespace Controllers
