/*
 * Describes the console's controllers as sets of pointers to elements. `Ps4Controller` holds the
 * four buttons that both kinds share, and each subclass adds its own elements and answers
 * `Type()`. The fields are protected, so that a further subclass with inputs to read can set them,
 * and the accessors then give what it set.
 */
#pragma once

#include "vr_input/controllers/interactive_object_controller.h"
#include "vr_input/elements/d_pad.h"

/// Marks the node of a tracked console controller.
class Ps4TrackedDevice final : public Engine::Component {};

/// The console's controllers. No device layer reads them, so each element is null, and a mapping must check for it,
/// unless a subclass has something to feed it from.
namespace Controllers {

class Ps4Controller : public InteractiveObjectController {
public:
    InputElements::Button* Circle() const { return _circle; }
    InputElements::Button* Cross() const { return _cross; }
    InputElements::Button* Square() const { return _square; }
    InputElements::Button* Triangle() const { return _triangle; }

protected:
    using InteractiveObjectController::InteractiveObjectController;

    // Nothing here deletes what these point to. A subclass that sets one must see that the element
    // lives for as long as the accessor may be called.
    InputElements::Button *_circle = nullptr, *_cross = nullptr, *_square = nullptr, *_triangle = nullptr;
};

class DualShockController : public Ps4Controller {
public:
    explicit DualShockController(const Setup& setup) : Ps4Controller(setup) {}
    // The kind does not tell whether the elements exist, so code that has checked it must still
    // check each pointer.
    SupportedControllers Type() const override { return SupportedControllers::DualShockController; }

    InputElements::Button* LeftShoulder() const { return _leftShoulder; }
    InputElements::Button* RightShoulder() const { return _rightShoulder; }
    InputElements::Button* Options() const { return _options; }
    InputElements::DPad* DPad() const { return _dPad; }
    InputElements::Thumbstick* LeftStick() const { return _leftStick; }
    // The right stick and the right trigger are the ones that the base gives as `Thumbstick()` and
    // `Trigger()`, so only the left ones have fields here. Setting those fields leaves the right
    // side as it was.
    InputElements::Thumbstick* RightStick() const { return Thumbstick(); }
    InputElements::Trigger* LeftTrigger() const { return _leftTrigger; }
    InputElements::Trigger* RightTrigger() const { return Trigger(); }

protected:
    InputElements::Button *_leftShoulder = nullptr, *_rightShoulder = nullptr, *_options = nullptr;
    InputElements::DPad* _dPad = nullptr;
    InputElements::Thumbstick* _leftStick = nullptr;
    InputElements::Trigger* _leftTrigger = nullptr;
};

class MoveController : public Ps4Controller {
public:
    explicit MoveController(const Setup& setup) : Ps4Controller(setup) {}
    SupportedControllers Type() const override { return SupportedControllers::MoveController; }

    InputElements::Button* Select() const { return _select; }
    InputElements::Button* Move() const { return _move; }
    InputElements::Button* Start() const { return _start; }

protected:
    InputElements::Button *_select = nullptr, *_move = nullptr, *_start = nullptr;
};

} // namespace Controllers
