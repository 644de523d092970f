/*
 * Assembles the elements of a hand-held controller from the base class's streams and enters each
 * in _roles. What gets built depends on the hand and on the kind of controller found at
 * construction.
 */
#include "vr_input/devices/oculus_touch_controller.h"

#include "engine/devices/xr.h"
#include "engine/scene/world.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

namespace Controllers {

OculusTouchController::OculusTouchController(const Setup& setup) : OculusController(setup) {
    _roles.trigger = &AddElement<InputElements::Trigger>(TriggerPosition(), InputSettings().DefaultTriggerSettings(),
                                                         MakeButton(TriggerPressed()));
    _roles.grip = &AddButton(GripPressed());
    _roles.thumbstick = &AddElement<InputElements::Thumbstick>(ThumbstickPosition(), MakeButton(ThumbstickPressed()),
                                                               InputElements::MoveThresholds{0.4f, 0.4f});
    // Only the left hand gets a menu button; otherwise the role is not set here.
    if (IsLeft()) _roles.menu = &AddButton(MenuPressed());
    // Some have the wand's touchpad as well.
    if (Handedness() == ControllerHandedness::None) return;
    // Anything but left becomes right, which is why a controller without a hand has to return
    // before this.
    const Hand hand = IsLeft() ? Hand::Left : Hand::Right;
    // The kind is read once, so a controller that is recognised later gets no touchpad.
    if (Service<Xr>().Controller(hand).kind == XrControllerKind::Index)
        _roles.touchpad = &AddElement<InputElements::Touchpad>(AxisPosition(&XrController::touchpad),
                                                               MakeButton(ButtonPressed(XrButton::Touchpad)),
                                                               MakeButton(ButtonTouched(XrButton::Touchpad)));
}

// Takes the hand as an argument, so one controller can also read the buttons of the other hand.
Observable<bool> OculusTouchController::Pressed(ControllerHandedness hand, XrButton button) const {
    return Readings(hand)
        .Select([button](const XrController& now) { return now.pressed[button]; })
        .DistinctUntilChanged();
}

} // namespace Controllers
