/*
 * Gives a gamepad's buttons, sticks and triggers as elements, each bound to one of the engine's
 * named inputs. The member initialisers do the work: each adds an element, directly or through
 * `AddStick` or `AddTrigger`, and keeps a reference to it. The accessors only hand those
 * references out.
 */
#pragma once

#include "vr_input/controllers/interactive_object_controller.h"

namespace Controllers {

/// A gamepad. It offers its elements by name only, and none by role.
class XboxController final : public InteractiveObjectController {
public:
    explicit XboxController(const Setup& setup) : InteractiveObjectController(setup) {}

    SupportedControllers Type() const override { return SupportedControllers::XboxController; }

    InputElements::Button& A() const { return _a; }
    InputElements::Button& B() const { return _b; }
    InputElements::Button& X() const { return _x; }
    InputElements::Button& Y() const { return _y; }
    InputElements::Button& BumperL() const { return _bumperL; }
    InputElements::Button& BumperR() const { return _bumperR; }
    InputElements::Button& Back() const { return _back; }
    InputElements::Button& Start() const { return _start; }
    InputElements::Thumbstick& LeftStick() const { return _leftStick; }
    InputElements::Thumbstick& RightStick() const { return _rightStick; }
    InputElements::Trigger& LeftTrigger() const { return _leftTrigger; }
    InputElements::Trigger& RightTrigger() const { return _rightTrigger; }

private:
    // Both helpers run while the members below are still being initialised. They may use the base,
    // which is complete by then, but not those references, which may not be bound yet.
    InputElements::Thumbstick& AddStick(Axes2D axes, Buttons press);
    // No press button is passed for a trigger, only its axis and the default settings.
    InputElements::Trigger& AddTrigger(Axes axis);

    // Members are initialised in the order they are declared, so moving a line also changes the
    // order in which the elements are added.
    InputElements::Button& _a = AddButton(Buttons::XboxA);
    InputElements::Button& _b = AddButton(Buttons::XboxB);
    InputElements::Button& _x = AddButton(Buttons::XboxX);
    InputElements::Button& _y = AddButton(Buttons::XboxY);
    InputElements::Button& _bumperL = AddButton(Buttons::XboxLB);
    InputElements::Button& _bumperR = AddButton(Buttons::XboxRB);
    InputElements::Button& _back = AddButton(Buttons::XboxBack);
    InputElements::Button& _start = AddButton(Buttons::XboxStart);
    InputElements::Thumbstick& _leftStick = AddStick(Axes2D::XboxLeftStick, Buttons::XboxLeftStickPress);
    InputElements::Thumbstick& _rightStick = AddStick(Axes2D::XboxRightStick, Buttons::XboxRightStickPress);
    InputElements::Trigger& _leftTrigger = AddTrigger(Axes::XboxLeftTrigger);
    InputElements::Trigger& _rightTrigger = AddTrigger(Axes::XboxRightTrigger);
};

} // namespace Controllers
