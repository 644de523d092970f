#pragma once

#include "apps/drive/control.h"
#include "apps/drive/target.h"
#include "engine/core/time.h"

namespace Drive {

class Driver;

/// What a person can do to the application, each through the device layer and taking the frames that it needs.
/// A step that cannot be done throws a `Failure`.
class User {
public:
    enum class Limb { Mouse, LeftHand, RightHand, Head };

    explicit User(Driver& driver) : _driver(driver) {}

    /// What aims, clicks and drags. By default the mouse, or in a headset the right hand.
    void Use(std::optional<Limb> pointer) { _pointer = pointer; }
    Limb Pointer();
    /// The left mouse button, or the pointing hand's trigger.
    Control PointerButton();

    /// Points at the target, at once or in a sweep.
    void Aim(const Target& target, Engine::Seconds time = {});
    /// Throws unless the pointer could be aimed at the target from where it is.
    void RequireReach(const Target& target);
    /// Turns the head, or at a desk the view, to face the target.
    void LookAt(const Target& target);
    /// Brings the pointing hand to the target's surface.
    void Touch(const Target& target, Engine::Seconds time);

    void Press(const Control& control) { Set(control, true); }
    void Release(const Control& control) { Set(control, false); }
    void Hold(const Control& control, Engine::Seconds time);
    /// Afterwards it waits until no further click could join these.
    void Click(const Control& control, int times = 1);
    /// Does `motion` with the control held down.
    void Drag(const Control& control, const std::function<void()>& motion);
    void Type(std::string_view text);
    void Scroll(float notches);

    /// To a pixel, counted from the bottom left.
    void MoveMouse(Engine::Vec2 pixel, Engine::Seconds time = {});

    // Fingers on a phone's or tablet's screen, in pixels from the bottom left.
    /// Puts a finger down there and lifts it after `held`; afterwards it waits until no further tap could join it.
    void Tap(Engine::Vec2 pixel, Engine::Seconds held, int times = 1);
    /// Fingers that start there and move together by `by`.
    void Swipe(std::vector<Engine::Vec2> fingers, Engine::Vec2 by, Engine::Seconds time);
    /// Two fingers about `centre` that spread, or close, to `factor` times as far apart.
    void Pinch(Engine::Vec2 centre, float factor, Engine::Seconds time);
    /// To a pose in the tracking space. The hands go with the head.
    void Move(Limb limb, const Engine::Pose& pose, Engine::Seconds time = {});
    Engine::Pose PoseOf(Limb limb);
    /// A hand's or the head's place in the world.
    Engine::Vec3 WorldPositionOf(Limb limb);
    /// The simulated headset, for everything else; changes show in the next frame.
    Engine::XrState& Headset();

private:
    void Set(const Control& control, bool pressed);
    /// In the world. In ant mode the tracking space is scaled too.
    Engine::Mat4 TrackingSpace();
    Engine::Quat Facing(Engine::Vec3 worldPoint, Limb limb);
    void LookWithMouse(Engine::Vec3 point);
    void AwaitRest(const Target& target);

    Driver& _driver;
    std::optional<Limb> _pointer;
};

} // namespace Drive
