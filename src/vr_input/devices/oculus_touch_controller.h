#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/devices/oculus_controller.h"

namespace Controllers {

/// A tracked hand controller with a trigger, a grip, a stick and two buttons. The left one also has the menu button,
/// and a hand that the headset reports with a touchpad has that too.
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
    Engine::Observable<bool> XPressed() const { return Pressed(ControllerHandedness::Left, Engine::XrButton::Primary); }
    Engine::Observable<bool> YPressed() const {
        return Pressed(ControllerHandedness::Left, Engine::XrButton::Secondary);
    }
    Engine::Observable<bool> APressed() const {
        return Pressed(ControllerHandedness::Right, Engine::XrButton::Primary);
    }
    Engine::Observable<bool> BPressed() const {
        return Pressed(ControllerHandedness::Right, Engine::XrButton::Secondary);
    }
    Engine::Observable<bool> MenuPressed() const { return Pressed(ControllerHandedness::Left, Engine::XrButton::Menu); }

    Engine::Observable<bool> GripPressed() const { return ButtonPressed(Engine::XrButton::Grip); }
    Engine::Observable<float> TriggerPosition() const { return AxisPosition(&Engine::XrController::trigger); }
    Engine::Observable<bool> TriggerPressed() const { return ButtonPressed(Engine::XrButton::Trigger); }
    Engine::Observable<bool> TriggerTouched() const { return ButtonTouched(Engine::XrButton::Trigger); }
    Engine::Observable<bool> TriggerNearTouched() const { return ButtonNearTouched(Engine::XrButton::Trigger); }
    Engine::Observable<Engine::Vec2> ThumbstickPosition() const { return AxisPosition(&Engine::XrController::stick); }
    Engine::Observable<bool> ThumbstickPressed() const { return ButtonPressed(Engine::XrButton::Stick); }

private:
    bool IsLeft() const { return Handedness() == ControllerHandedness::Left; }
    Engine::Observable<bool> Pressed(ControllerHandedness hand, Engine::XrButton button) const;

    InputElements::Button& _select = AddButton(ButtonPressed(Engine::XrButton::Primary));
    InputElements::Button& _back = AddButton(ButtonPressed(Engine::XrButton::Secondary));
    InputElements::Button& _triggerTouch = AddButton(TriggerTouched());
    InputElements::Button& _triggerNearTouch = AddButton(TriggerNearTouched());
};

} // namespace Controllers
