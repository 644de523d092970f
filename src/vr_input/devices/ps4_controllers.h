#pragma once

#include "vr_input/controllers/interactive_object_controller.h"
#include "vr_input/elements/d_pad.h"

/// Marks the node of a tracked console controller.
class Ps4TrackedDevice final : public Component {};

/// The console's controllers. No device layer reads them, so each element is null and a mapping must check for it.
namespace Controllers {

class Ps4Controller : public InteractiveObjectController {
public:
    InputElements::Button* Circle() const { return nullptr; }
    InputElements::Button* Cross() const { return nullptr; }
    InputElements::Button* Square() const { return nullptr; }
    InputElements::Button* Triangle() const { return nullptr; }

protected:
    using InteractiveObjectController::InteractiveObjectController;
};

class DualShockController final : public Ps4Controller {
public:
    explicit DualShockController(const Setup& setup) : Ps4Controller(setup) {}
    SupportedControllers Type() const override { return SupportedControllers::DualShockController; }

    InputElements::Button* LeftShoulder() const { return nullptr; }
    InputElements::Button* RightShoulder() const { return nullptr; }
    InputElements::Button* Options() const { return nullptr; }
    InputElements::DPad* DPad() const { return nullptr; }
    InputElements::Thumbstick* LeftStick() const { return nullptr; }
    InputElements::Thumbstick* RightStick() const { return Thumbstick(); }
    InputElements::Trigger* LeftTrigger() const { return nullptr; }
    InputElements::Trigger* RightTrigger() const { return Trigger(); }
};

class MoveController final : public Ps4Controller {
public:
    explicit MoveController(const Setup& setup) : Ps4Controller(setup) {}
    SupportedControllers Type() const override { return SupportedControllers::MoveController; }

    InputElements::Button* Select() const { return nullptr; }
    InputElements::Button* Move() const { return nullptr; }
    InputElements::Button* Start() const { return nullptr; }
};

} // namespace Controllers
