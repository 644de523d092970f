/*
 * Acts as a person at the controls, by changing the state of the mouse, keys, touchscreen or
 * simulated headset and then letting frames pass so that the application can respond. Aiming leads
 * from a target through Reach to a pixel for MoveMouse, or to a point of the world that Facing
 * turns into a rotation for Move. Poses of head and hands are relative to the main camera's
 * parent, so world points pass through TrackingSpace first. Calls return once their frames have
 * run, and their order is the order of the user's acts.
 */
#include "apps/drive/user.h"

#include "apps/drive/driver.h"
#include "apps/drive/reach.h"
#include "apps/drive/words.h"
#include "engine/devices/input.h"
#include "engine/devices/simulated_headset.h"
#include "engine/devices/touch.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/text/utf8.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/player/player_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Drive {
namespace {

using Limb = User::Limb;

// The application takes a press of more than 250 ms for a hold, and waits as long for a second click.
constexpr Seconds ClickTime = 40ms, HoldTime = 340ms;
/// Past the longest time from one tap to the next that makes a double tap.
constexpr Seconds DoubleTapTime = 260ms;

// Everything but the left hand counts as the right one, so IsHand has to be asked first where the
// limb may be the mouse or the head.
Hand HandOf(Limb limb) {
    return limb == Limb::LeftHand ? Hand::Left : Hand::Right;
}

/// Where a hand feels things, relative to its pose.
Vec3 FingertipOf(Limb limb) {
    // Any link of this chain may be absent. The offset is then zero, and Touch brings the origin
    // of the hand's pose to the surface instead of a fingertip.
    const auto player = Find<Presenters::PlayerHandler>();
    const auto input = player ? player->InputHandler() : nullptr;
    const auto hand = !input ? nullptr : limb == Limb::LeftHand ? input->LeftHand() : input->RightHand();
    const auto tip = hand ? hand->Source().GrabSource() : nullptr;
    return tip ? hand->Source().SceneObject()->InverseTransformPoint(tip->Position()) : Vec3();
}

bool IsHand(Limb limb) {
    return limb == Limb::LeftHand || limb == Limb::RightHand;
}

Node& Eye() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) throw Failure("there is no camera");
    return camera->GetNode();
}

/// Degrees to the right and upwards.
Vec2 TurnTowards(Vec3 point) {
    // The differences take the short way round, so from 350 to 10 degrees is 20. The pitch is
    // negated because it grows downwards.
    const Vec3 wanted = EulerAngles(LookRotation(point - Eye().Position())), present = Eye().EulerAngles();
    return {DeltaAngle(present.y, wanted.y), -DeltaAngle(present.x, wanted.x)};
}

} // namespace

XrState& User::Headset() {
    SimulatedHeadset* headset = _driver.Application().GetDevice().Simulation();
    if (!headset) throw Failure("this needs \"device simulated\"");
    return headset->State();
}

Limb User::Pointer() {
    const bool inHeadset = _driver.Application().GetDevice().Simulation() != nullptr;
    return _pointer.value_or(inHeadset ? Limb::RightHand : Limb::Mouse);
}

// The head has no button of its own and shares the mouse's.
Control User::PointerButton() {
    if (!IsHand(Pointer())) return KeyCode::MouseLeft;
    return HandButton{HandOf(Pointer()), XrButton::Trigger};
}

void User::Aim(const Target& target, Seconds time) {
    // The wait comes before the search for a reachable spot, which would be out of date if the
    // target moved on.
    AwaitRest(target);
    const Limb limb = Pointer();
    if (limb == Limb::Mouse) {
        MoveMouse(Reach::WithMouse(target), time);
    } else {
        const Quat rotation = Facing(Reach::From(WorldPositionOf(limb), target), limb);
        // A hand shows its ray while a finger rests on the trigger.
        if (IsHand(limb)) HandButton{HandOf(limb), XrButton::Trigger, true}.Set(Headset(), true);
        Move(limb, {PoseOf(limb).position, rotation}, time);
    }
    _driver.RunFrames(2);
}

// A user aims at what has come to rest, such as a key that is still folding out, and gives up on it after a second.
void User::AwaitRest(const Target& target) {
    // A fixed point has nothing to wait for.
    if (target.kind == Target::Kind::Point) return;
    Vec3 was = Reach::Middle(target);
    for (int frame = 0; frame < 50; ++frame) {
        _driver.RunFrames();
        const Vec3 now = Reach::Middle(target);
        // Compares neighbouring frames, so a drift slower than this per frame passes for rest. A
        // target that never rests is no failure: the loop just ends.
        if (glm::distance(now, was) < 1e-4f) return;
        was = now;
    }
}

// The results are dropped, for only the Failure that Reach may throw matters.
void User::RequireReach(const Target& target) {
    if (Pointer() == Limb::Mouse)
        Reach::WithMouse(target);
    else
        Reach::From(WorldPositionOf(Pointer()), target);
}

void User::LookAt(const Target& target) {
    const bool inHeadset = _driver.Application().GetDevice().Simulation() != nullptr;
    const Vec3 point = Reach::Middle(target);
    if (!inHeadset) return LookWithMouse(point);
    // The hands stay, for they may hold the very thing to be looked at.
    Pose& head = Headset().head.pose;
    const Quat from = head.rotation, to = Facing(point, Limb::Head);
    _driver.Animate(0.2s, [&](float share) { head.rotation = Slerp(from, to, share); });
}

// With the look key held, the view turns the faster the further the mouse is from where it started.
void User::LookWithMouse(Vec3 point) {
    // Ten degrees push the mouse 0.4 of a screen from the middle. From 11.25 degrees on, the clamp
    // below holds it at 0.45, short of the edge.
    constexpr float Tolerance = 0.5f, ScreensPerDegree = 0.04f;
    if (glm::length(TurnTowards(point)) < Tolerance) return;
    const Vec2 screen = Service<Input>().ScreenSize(), start = Service<Input>().MousePosition();
    // While a text is being entered, the R key would write into it.
    const KeyCode lookKey = Service<Input>().IsCapturingText() ? KeyCode::MouseRight : KeyCode::R;
    MoveMouse(screen / 2.f);
    Press(lookKey);
    // Long enough that the press counts as a hold and not as a click.
    _driver.RunFor(HoldTime);
    const bool arrived = _driver.RunUntil(
        [&] {
            const Vec2 turn = TurnTowards(point);
            const bool close = glm::length(turn) < Tolerance;
            const Vec2 push = close ? Vec2() : glm::clamp(turn * ScreensPerDegree, -0.45f, 0.45f);
            Service<Input>().MoveMouse(screen * (0.5f + push));
            return close;
        },
        10s);
    // On arrival the mouse is back in the middle, and this frame lets the turning stop before the
    // key is released. Key and mouse are restored even when time ran out, before the failure is
    // thrown.
    _driver.RunFrames();
    Release(lookKey);
    MoveMouse(start);
    if (!arrived) throw Failure("the view does not turn that way");
}

void User::Touch(const Target& target, Seconds time) {
    const Limb limb = Pointer();
    if (!IsHand(limb)) throw Failure("only a hand can touch");
    const Vec3 surface = Reach::From(WorldPositionOf(limb), target);
    const Quat rotation = Facing(surface, limb);
    const Vec3 spot = glm::inverse(TrackingSpace()) * Vec4(surface, 1);
    // Chosen so that pose plus rotated fingertip offset gives the spot. Unrotated, with the tip
    // 0.1 ahead on z and the spot at (0, 1, 2), the hand goes to (0, 1, 1.9).
    Move(limb, {spot - rotation * FingertipOf(limb), rotation}, time);
    _driver.RunFrames(3);
}

void User::Set(const Control& control, bool pressed) {
    _driver.Application();
    if (const auto* key = std::get_if<KeyCode>(&control))
        pressed ? Service<Input>().Press(*key) : Service<Input>().Release(*key);
    else
        std::get<HandButton>(control).Set(Headset(), pressed);
    // A frame after each change keeps a press and its release from falling into the same frame.
    _driver.RunFrames();
}

void User::Hold(const Control& control, Seconds time) {
    Press(control);
    // Pressing has already let one frame pass, which counts towards the time.
    _driver.RunFor(time - Driver::FrameTime);
    Release(control);
}

void User::Click(const Control& control, int times) {
    for (int click = 0; click < times; ++click) {
        Hold(control, ClickTime);
        _driver.RunFrames();
    }
    // Lets the wait for a second click run out, so that the next act is not joined to this one.
    _driver.RunFor(HoldTime);
}

void User::Drag(const Control& control, const std::function<void()>& motion) {
    Press(control);
    // The press must count as a hold before anything moves.
    _driver.RunFor(HoldTime);
    motion();
    _driver.RunFor(HoldTime); // At rest, so that nothing is thrown.
    Release(control);
    _driver.RunFrames();
}

void User::Type(std::string_view text) {
    _driver.Application();
    Input& input = Service<Input>();
    // A real keyboard sends the key as well, so typing outside a text field sets off shortcuts.
    for (const char32_t character : Utf8::Decode(text)) {
        const std::string typed = Utf8::Encode(character);
        // A character without a key of its own is still typed, with None as its key. The key is
        // pressed on the input directly, not through Press, so that key and text arrive in the
        // same frame.
        const KeyCode key = character == ' ' ? KeyCode::Space : KeyNamed(typed).value_or(KeyCode::None);
        input.Press(key);
        input.Type(typed);
        _driver.RunFrames();
        Release(key);
    }
}

void User::Scroll(float notches) {
    _driver.Application();
    Service<Input>().Scroll({0, notches});
    _driver.RunFrames(2);
}

void User::Tap(Vec2 pixel, Seconds held, int times) {
    _driver.Application();
    Touchscreen& screen = Service<Touchscreen>();
    for (int tap = 0; tap < times; ++tap) {
        screen.PressFinger(0, pixel);
        _driver.RunFor(held);
        screen.LiftFinger(0, pixel);
        // Down and up in one frame would be seen down in one and up in the next anyway.
        _driver.RunFrames(times > 1 && tap + 1 < times ? 4 : 1);
    }
    // Keeps a later tap from being taken as the second half of a double tap.
    _driver.RunFor(DoubleTapTime);
}

void User::Swipe(std::vector<Vec2> fingers, Vec2 by, Seconds time) {
    _driver.Application();
    Touchscreen& screen = Service<Touchscreen>();
    // All fingers go down before a frame runs, so that they land together.
    for (std::size_t finger = 0; finger < fingers.size(); ++finger) screen.PressFinger(int(finger), fingers[finger]);
    _driver.RunFrames(2);
    _driver.Animate(time, [&](float share) {
        // Each position is reckoned from the start, not from the previous step, so no rounding
        // errors add up.
        for (std::size_t finger = 0; finger < fingers.size(); ++finger)
            screen.MoveFinger(int(finger), fingers[finger] + by * share);
    });
    _driver.RunFrames(2);
    for (std::size_t finger = 0; finger < fingers.size(); ++finger)
        screen.LiftFinger(int(finger), fingers[finger] + by);
    _driver.RunFrames(2);
}

void User::Pinch(Vec2 centre, float factor, Seconds time) {
    _driver.Application();
    Touchscreen& screen = Service<Touchscreen>();
    const Vec2 half{Touchscreen::MouseFingerSpread / 2, 0};
    const auto place = [&](float spread) {
        screen.MoveFinger(0, centre - half * spread);
        screen.MoveFinger(1, centre + half * spread);
    };
    screen.PressFinger(0, centre - half);
    screen.PressFinger(1, centre + half);
    _driver.RunFrames(2);
    // The factor is the final spread over the first: with 2, each finger ends twice as far from
    // the centre, and below 1 they close in.
    _driver.Animate(time, [&](float share) { place(glm::mix(1.f, factor, share)); });
    _driver.RunFrames(2);
    screen.LiftFinger(0, centre - half * factor);
    screen.LiftFinger(1, centre + half * factor);
    _driver.RunFrames(2);
}

void User::MoveMouse(Vec2 pixel, Seconds time) {
    _driver.Application();
    const Vec2 from = Service<Input>().MousePosition();
    _driver.Animate(time, [&](float share) { Service<Input>().MoveMouse(glm::mix(from, pixel, share)); });
}

Pose User::PoseOf(Limb limb) {
    return limb == Limb::Head ? Headset().head.pose : Headset().Controller(HandOf(limb)).tracking.pose;
}

void User::Move(Limb limb, const Pose& pose, Seconds time) {
    // Copied beforehand, because the animation overwrites the pose it starts from.
    const Pose from = PoseOf(limb);
    _driver.Animate(time, [&](float share) {
        const Pose now{glm::mix(from.position, pose.position, share), Slerp(from.rotation, pose.rotation, share)};
        if (limb != Limb::Head) {
            Headset().Controller(HandOf(limb)).tracking.pose = now;
            return;
        }
        // Moving the head takes the hands along, unlike LookAt. CarryHands gets the pose from
        // before this step, while the state already holds the new one.
        const Pose former = std::exchange(Headset().head.pose, now);
        _driver.Application().GetDevice().Simulation()->CarryHands(former);
    });
}

Mat4 User::TrackingSpace() {
    const Ref<Node> space = Eye().Parent();
    return space ? space->LocalToWorld() : Mat4();
}

Vec3 User::WorldPositionOf(Limb limb) {
    if (IsHand(limb) && !Headset().Controller(HandOf(limb)).connected) throw Failure("that hand is lost");
    return TrackingSpace() * Vec4(PoseOf(limb).position, 1);
}

Quat User::Facing(Vec3 worldPoint, Limb limb) {
    // Direction and rotation must be in the space of the poses. With that space shifted to (10, 0,
    // 0) and a hand at (0, 1, 0), the world point (10, 1, 5) becomes (0, 1, 5), straight ahead on
    // z.
    const Vec3 point = glm::inverse(TrackingSpace()) * Vec4(worldPoint, 1);
    return LookRotation(point - PoseOf(limb).position);
}

} // namespace Drive
