#pragma once

#include "vr_input/devices/oculus_controller.h"

namespace Controllers {

/// A tracked hand controller with a trigger, a grip, a stick and two buttons. The left one also has the menu button.
class OculusTouchController final : public OculusController {
public:
    explicit OculusTouchController(const Setup& setup);

    SupportedControllers Type() const override { return SupportedControllers::OculusTouchController; }

    /// A or X.
    InputElements::Button& Select() const { return _select; }
    /// B or Y.
    InputElements::Button& Back() const { return _back; }
    // Each is null on the other hand.
    InputElements::Button* X() const { return IsLeft() ? &_select : nullptr; }
    InputElements::Button* Y() const { return IsLeft() ? &_back : nullptr; }
    InputElements::Button* A() const { return IsLeft() ? nullptr : &_select; }
    InputElements::Button* B() const { return IsLeft() ? nullptr : &_back; }
    /// The finger rests on the trigger, or is near it.
    InputElements::Button& TriggerTouch() const { return _triggerTouch; }
    InputElements::Button& TriggerNearTouch() const { return _triggerNearTouch; }

    // These five read their button from either hand.
    Observable<bool> XPressed() const { return Pressed(ControllerHandedness::Left, XrButton::Primary); }
    Observable<bool> YPressed() const { return Pressed(ControllerHandedness::Left, XrButton::Secondary); }
    Observable<bool> APressed() const { return Pressed(ControllerHandedness::Right, XrButton::Primary); }
    Observable<bool> BPressed() const { return Pressed(ControllerHandedness::Right, XrButton::Secondary); }
    Observable<bool> MenuPressed() const { return Pressed(ControllerHandedness::Left, XrButton::Menu); }

    Observable<bool> GripPressed() const { return ButtonPressed(XrButton::Grip); }
    Observable<float> TriggerPosition() const { return AxisPosition(&XrController::trigger); }
    Observable<bool> TriggerPressed() const { return ButtonPressed(XrButton::Trigger); }
    Observable<bool> TriggerTouched() const { return ButtonTouched(XrButton::Trigger); }
    Observable<bool> TriggerNearTouched() const { return ButtonNearTouched(XrButton::Trigger); }
    Observable<Vec2> ThumbstickPosition() const { return AxisPosition(&XrController::stick); }
    Observable<bool> ThumbstickPressed() const { return ButtonPressed(XrButton::Stick); }

private:
    void InitDevice(IControllerMapping& mapping) override;
    bool IsLeft() const { return Handedness() == ControllerHandedness::Left; }
    Observable<bool> Pressed(ControllerHandedness hand, XrButton button) const;

    InputElements::Button& _select = AddButton(ButtonPressed(XrButton::Primary));
    InputElements::Button& _back = AddButton(ButtonPressed(XrButton::Secondary));
    InputElements::Button& _triggerTouch = AddButton(TriggerTouched());
    InputElements::Button& _triggerNearTouch = AddButton(TriggerNearTouched());
};

} // namespace Controllers
