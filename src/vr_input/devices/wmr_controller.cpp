/*
 * Builds the trigger, grip, menu button, stick and touchpad of a motion controller from the
 * headset's readings, and stores the address of each in `_roles`. `InitOpenVrInteraction` leaves
 * the binding to the mapping.
 */
#include "vr_input/devices/wmr_controller.h"

#include "vr_input/mapping/controller_mapping.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

namespace Controllers {

WmrController::WmrController(const Setup& setup) : OculusController(setup) {
    _roles.trigger = &AddElement<InputElements::Trigger>(AxisPosition(&XrController::trigger),
                                                         InputSettings().DefaultTriggerSettings(),
                                                         MakeButton(ButtonPressed(XrButton::Trigger)));
    _roles.grip = &AddButton(ButtonPressed(XrButton::Grip));
    _roles.menu = &AddButton(ButtonPressed(XrButton::Menu));
    // Both thresholds are 0.4 instead of the default 0.005, so a stick must be well off centre
    // before a move starts. At (0.3, 0.2) its length is about 0.36 and it counts as at rest, while
    // at (0.3, 0.3) it is about 0.42 and a move starts.
    _roles.thumbstick = &AddElement<InputElements::Thumbstick>(AxisPosition(&XrController::stick),
                                                               MakeButton(ButtonPressed(XrButton::Stick)),
                                                               InputElements::MoveThresholds{0.4f, 0.4f});
    _roles.touchpad = &AddElement<InputElements::Touchpad>(AxisPosition(&XrController::touchpad),
                                                           MakeButton(ButtonPressed(XrButton::Touchpad)),
                                                           MakeButton(ButtonTouched(XrButton::Touchpad)));
}

void WmrController::InitOpenVrInteraction(IControllerMapping& mapping) {
    mapping.InitWmrController(*this);
}

} // namespace Controllers
