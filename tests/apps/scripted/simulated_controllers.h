/*
 * Drives controller classes from the simulated headset's hands in place of real devices. Each
 * frame the state of one hand is read, and a value goes on to a button, trigger, stick or pad only
 * when it has changed. The shared base builds these elements, and the final classes call it in
 * their constructors to fill the roles and fields that their device class declares.
 */
#pragma once

#include "engine/devices/xr.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"
#include "vr_input/devices/pose_only_controllers.h"
#include "vr_input/devices/ps4_controllers.h"
#include "vr_input/devices/vive_controller.h"
#include "vr_input/elements/d_pad.h"
#include "vr_input/settings/input_settings.h"

/// The controllers that no device layer reads, with their elements fed from the simulated headset's hands.
namespace Testing {

// The base class depends on the template parameter, so its members are reached through this->, and
// its member templates with the word template as well.
template <class Device>
class SimulatedController : public Device {
protected:
    using Hand = ControllerHandedness;
    using Device::Device;

    // Takes a lambda or a pointer to a field of XrController, as std::invoke accepts both. Any
    // hand but the left reads the right one.
    template <class Read>
    static auto Reading(Hand hand, Read read) {
        // The lambda copies what it needs, since the stream outlives this call. A button held for
        // ten frames gives a single true, not ten.
        return Engine::EveryFrame()
            .Select([=] {
                // Looked up anew each frame, so no reference to the state is kept between frames.
                const Engine::XrState& xr = Engine::Service<Engine::Xr>().State();
                return std::invoke(read, hand == Hand::Left ? xr.left : xr.right);
            })
            .DistinctUntilChanged();
    }
    // A button that is handed to a stick or pad as its press or touch, and not added to the
    // controller itself. `sense` chooses which set of buttons is read, the pressed ones unless
    // told otherwise.
    std::unique_ptr<InputElements::Button>
    Part(Hand hand, Engine::XrButton button,
         Engine::XrButtons Engine::XrController::* sense = &Engine::XrController::pressed) {
        return std::make_unique<InputElements::Button>(
            Reading(hand, [=](const Engine::XrController& now) -> bool { return (now.*sense)[button]; }),
            this->HoldTime());
    }
    // Unlike Part, this adds the button to the controller and gives back a pointer to store in a
    // role or field.
    InputElements::Button* FedButton(Hand hand, Engine::XrButton button) {
        return &this->AddButton(
            Reading(hand, [=](const Engine::XrController& now) -> bool { return now.pressed[button]; }));
    }
    InputElements::Trigger* FedTrigger(Hand hand) {
        return &this->template AddElement<InputElements::Trigger>(Reading(hand, &Engine::XrController::trigger),
                                                                  this->InputSettings().DefaultTriggerSettings());
    }
    InputElements::Thumbstick* FedStick(Hand hand) {
        return &this->template AddElement<InputElements::Thumbstick>(Reading(hand, &Engine::XrController::stick),
                                                                     Part(hand, Engine::XrButton::Stick),
                                                                     InputElements::MoveThresholds{0.4f, 0.4f});
    }
    // The press comes before the touch. Both are buttons of the same type, so swapping them would
    // still compile.
    InputElements::Touchpad* FedPad(Hand hand) {
        return &this->template AddElement<InputElements::Touchpad>(
            Reading(hand, &Engine::XrController::touchpad), Part(hand, Engine::XrButton::Touchpad),
            Part(hand, Engine::XrButton::Touchpad, &Engine::XrController::touched));
    }
};

/// A hand with a trigger, a menu button and a touchpad.
template <class Device>
class SimulatedWand final : public SimulatedController<Device> {
public:
    // Fits a device class whose roles include a trigger, a menu button and a touchpad, and whose
    // setup names the hand.
    explicit SimulatedWand(const Device::Setup& setup) : SimulatedController<Device>(setup) {
        this->_roles.trigger = this->FedTrigger(setup.handedness);
        this->_roles.menu = this->FedButton(setup.handedness, Engine::XrButton::Menu);
        this->_roles.touchpad = this->FedPad(setup.handedness);
    }
};

/// Cross and circle are the hand's two buttons, square its menu button, triangle its back button, and move its grip.
class SimulatedMove final : public SimulatedController<Controllers::MoveController> {
public:
    // All elements follow the one hand that the controller was set up for, so two hands need two
    // of these.
    explicit SimulatedMove(const Setup& setup) : SimulatedController(setup) {
        _roles.trigger = FedTrigger(Handedness());
        _cross = FedButton(Handedness(), Engine::XrButton::Primary);
        _circle = FedButton(Handedness(), Engine::XrButton::Secondary);
        _square = FedButton(Handedness(), Engine::XrButton::Menu);
        _triangle = FedButton(Handedness(), Engine::XrButton::Back);
        _move = FedButton(Handedness(), Engine::XrButton::Grip);
    }
};

/// Both hands as one pad: A, B, X and Y are cross, circle, square and triangle, and the grips are the shoulders.
class SimulatedDualShock final : public SimulatedController<Controllers::DualShockController> {
public:
    // The roles are filled from the right hand, while the left trigger and stick go to fields of
    // their own. The hands are fixed here, whatever hand the setup names.
    explicit SimulatedDualShock(const Setup& setup) : SimulatedController(setup) {
        _roles.trigger = FedTrigger(Hand::Right);
        _roles.thumbstick = FedStick(Hand::Right);
        _roles.touchpad = FedPad(Hand::Right);
        _leftTrigger = FedTrigger(Hand::Left);
        _leftStick = FedStick(Hand::Left);
        _cross = FedButton(Hand::Right, Engine::XrButton::Primary);
        _circle = FedButton(Hand::Right, Engine::XrButton::Secondary);
        _square = FedButton(Hand::Left, Engine::XrButton::Primary);
        _triangle = FedButton(Hand::Left, Engine::XrButton::Secondary);
        _leftShoulder = FedButton(Hand::Left, Engine::XrButton::Grip);
        _rightShoulder = FedButton(Hand::Right, Engine::XrButton::Grip);
        _options = FedButton(Hand::Left, Engine::XrButton::Menu);
        // Each axis is the difference of two buttons, so it is -1, 0 or 1, and opposite arms
        // cancel out. Right and down together give (1, 1), as down counts as positive.
        const auto arms = [](const Engine::XrController& now) {
            return Engine::Vec2(now.pressed[Engine::XrButton::DpadRight] - now.pressed[Engine::XrButton::DpadLeft],
                                now.pressed[Engine::XrButton::DpadDown] - now.pressed[Engine::XrButton::DpadUp]);
        };
        _dPad = &AddElement<InputElements::DPad>(Reading(Hand::Left, arms), HoldTime());
    }
};

} // namespace Testing
