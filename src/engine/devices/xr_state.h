#pragma once

#include "engine/core/math.h"

#include <array>
#include <bitset>
#include <string>
#include <vector>

/// What a headset reports in one frame, as plain records. Poses are in the tracking space, whose origin is on the
/// floor.
namespace Engine {

enum class Hand { Left, Right };

/// The Link kinds are the same headsets on a computer's cable.
enum class HeadsetKind { Other, Quest, Quest2, RiftCv1, LinkQuest, LinkQuest2 };

enum class XrControllerKind {
    Touch,  ///< Trigger, grip, stick, two buttons, and a menu button on the left hand.
    Simple, ///< Trigger and one button; it fills in for Touch where the runtime knows no better.
    Remote, ///< Trigger, touchpad and back button.
    Wand,   ///< Trigger, grip, touchpad and a menu button on each hand.
    Motion, ///< Trigger, grip, stick, touchpad and a menu button on each hand.
    Index,  ///< Trigger, grip, stick, touchpad, and A and B on each hand; the left B stands for the menu button.
};

// clang-format off
enum class XrButton {
    Primary,   ///< A on the right hand, X on the left.
    Secondary, ///< B on the right hand, Y on the left.
    Menu, Back, Trigger, Grip, Stick, Touchpad, DpadUp, DpadDown, DpadLeft, DpadRight,
};
// clang-format on

class XrButtons {
public:
    bool operator[](XrButton button) const { return _bits[std::size_t(button)]; }
    void Set(XrButton button, bool on = true) { _bits[std::size_t(button)] = on; }
    bool operator==(const XrButtons&) const = default;

private:
    std::bitset<16> _bits;
};

struct TrackedPose {
    bool tracked = false; ///< While false, the pose is the last one known.
    Pose pose;
    Vec3 velocity;
    Vec3 angularVelocity; ///< Radians a second about each axis, in the sense of `AngleAxis`.
    bool operator==(const TrackedPose&) const = default;
};

/// A hand's controller. It points along the +z axis of its pose.
struct XrController {
    bool connected = false; ///< Stays true while the hand is merely hidden from the cameras.
    XrControllerKind kind = XrControllerKind::Touch;
    TrackedPose tracking;
    XrButtons pressed, touched, nearTouched;
    float trigger = 0, grip = 0; ///< From 0 to exactly 1.
    Vec2 stick, touchpad;

    /// These set the axis together with the button that follows from it.
    void SetTrigger(float travel);
    void SetGrip(float travel);
    bool operator==(const XrController&) const = default;
};

struct XrState {
    std::string deviceName; ///< Empty without a headset. Known before `active` turns true.
    /// The runtime went away: there is no headset, and the window works as at a desk until one answers again.
    bool lost = false;
    HeadsetKind headset = HeadsetKind::Other;
    bool active = false;
    bool inputFocus = true; ///< False while the system's own menu has the controllers.
    bool vrFocus = true;    ///< False while the headset is off, or shows something else.
    std::vector<float> refreshRates;
    float refreshRate = 0;
    TrackedPose head;
    std::array<Pose, 2> eyes; ///< Left, right; relative to the head.
    XrController left, right;

    XrController& Controller(Hand hand) { return hand == Hand::Left ? left : right; }
    const XrController& Controller(Hand hand) const { return hand == Hand::Left ? left : right; }

    /// An active "Oculus" headset on a standing user, with both Touch controllers held out.
    static XrState Standing();
};

} // namespace Engine
