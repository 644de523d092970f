#include "engine/devices/simulated_headset.h"

#include "engine/devices/input.h"

namespace Engine {
namespace {

using enum KeyCode;

constexpr float VerticalFieldOfView = 70, DegreesPerPixel = 0.2f, WalkingSpeed = 1.2f, ReachPerNotch = 0.05f;
/// Short of the raised wrist, so that the right hand points at what is on it and does not touch it.
constexpr float ReachBeforeWrist = 0.3f;
/// Where a hand hangs from the point ahead that it reaches, in the head's space: low and aside, near the picture's edge
/// as a hand held at the hip would be, so that it hides nothing that it points at. The left hand's is mirrored.
constexpr Vec3 HangingBelowSight{0.16f, -0.26f, 0};
/// The raised left wrist, in the head's space: low enough that the menu on it stands below and aside of the middle of
/// the view, turned up towards the eyes.
constexpr Vec3 WristBelowSight{-0.2f, -0.37f, 0.44f};
constexpr Vec3 WristAngles{-48, -20, 0};

void WorkOutVelocities(TrackedPose& now, const TrackedPose& before, float elapsed) {
    now.velocity = now.angularVelocity = {};
    if (!now.tracked || !before.tracked || elapsed <= 0) return;
    now.velocity = (now.pose.position - before.pose.position) / elapsed;
    if (now.pose.rotation == before.pose.rotation) return;
    Quat turn = now.pose.rotation * glm::inverse(before.pose.rotation);
    if (turn.w < 0) turn = -turn;
    const Vec3 axis(turn.x, turn.y, turn.z);
    now.angularVelocity = Normalized(axis) * 2.f * std::atan2(glm::length(axis), turn.w) / elapsed;
}

float KeyAxis(const Input& input, KeyCode negative, KeyCode positive) {
    return float(input.Key(positive).held) - float(input.Key(negative).held);
}

} // namespace

Rect SimulatedHeadset::Tangents(glm::ivec2 screenSize) {
    const Vec2 half = std::tan(glm::radians(VerticalFieldOfView / 2)) * Vec2(float(screenSize.x) / screenSize.y, 1);
    return {-half, half};
}

void SimulatedHeadset::Steer(const Input& input, float elapsed) {
    if (input.Key(F5).down) _state.lost = !_state.lost;
    // Without its runtime the mouse and keyboard work the desk.
    if (_state.lost) return;
    if (!std::exchange(_steered, true) || input.Key(F4).down) RaiseWrist();
    SteerHead(input, elapsed);
    SteerHand(input, input.Key(LeftShift).held ? Hand::Left : Hand::Right);
    if (input.Key(F1).down) _state.left.connected = !_state.left.connected;
    if (input.Key(F2).down) _state.right.connected = !_state.right.connected;
    if (input.Key(F3).down) _state.inputFocus = !_state.inputFocus;
}

void SimulatedHeadset::RaiseWrist() {
    const Pose& head = _state.head.pose;
    _state.left.tracking.pose = {head.position + head.rotation * WristBelowSight, head.rotation * Euler(WristAngles)};
    _reach = ReachBeforeWrist;
    // Until the mouse moves, the right hand hangs where it will then, pointing ahead.
    _state.right.tracking.pose = {head.position + head.rotation * (Vec3(0, 0, _reach) + HangingBelowSight),
                                  head.rotation};
}

void SimulatedHeadset::SteerHead(const Input& input, float elapsed) {
    const Pose before = _state.head.pose;
    Pose& head = _state.head.pose;
    const Vec3 angles = EulerAngles(head.rotation);
    if (input.Key(MouseRight).held) {
        const Vec2 turn = input.MouseDelta() * DegreesPerPixel;
        head.rotation = Euler(glm::clamp(DeltaAngle(0, angles.x) - turn.y, -85.f, 85.f), angles.y + turn.x, 0);
    }
    const Vec3 step(KeyAxis(input, A, D), KeyAxis(input, Q, E), KeyAxis(input, S, W));
    head.position += Euler(0, angles.y, 0) * step * WalkingSpeed * elapsed;
    if (head != before) CarryHands(before);
}

void SimulatedHeadset::CarryHands(const Pose& formerHead) {
    const Pose& head = _state.head.pose;
    const Quat turn = head.rotation * glm::inverse(formerHead.rotation);
    for (Pose* hand : {&_state.left.tracking.pose, &_state.right.tracking.pose})
        *hand = {head.position + turn * (hand->position - formerHead.position), glm::normalize(turn * hand->rotation)};
}

void SimulatedHeadset::SteerHand(const Input& input, Hand hand) {
    XrController& controller = _state.Controller(hand);
    const bool moved = input.MouseDelta() != Vec2() || input.ScrollDelta() != Vec2();
    if (moved && !input.Key(MouseRight).held) {
        const Pose& head = _state.head.pose;
        const Rect view = Tangents(input.ScreenSize());
        const Vec2 cursor = view.min + view.Size() * input.MousePosition() / Vec2(input.ScreenSize());
        const Ray sight{head.position, head.rotation * glm::normalize(Vec3(cursor, 1))};
        _reach = glm::clamp(_reach + input.ScrollDelta().y * ReachPerNotch, 0.2f, 1.5f);
        const Vec3 hanging = HangingBelowSight * Vec3(hand == Hand::Left ? -1 : 1, 1, 1);
        const Vec3 position = sight.At(_reach) + head.rotation * hanging;
        controller.tracking.pose = {position, LookRotation(sight.At(_reach + 1) - position)};
    }
    controller.SetTrigger(input.Key(MouseLeft).held);
    controller.SetGrip(input.Key(G).held || input.Key(MouseMiddle).held);
    controller.touched.Set(XrButton::Trigger);
    controller.nearTouched.Set(XrButton::Trigger);
    controller.stick = Normalized(Vec2(KeyAxis(input, LeftArrow, RightArrow), KeyAxis(input, DownArrow, UpArrow)));
    controller.pressed.Set(XrButton::Stick, input.Key(Space).held);
    _state.right.pressed.Set(XrButton::Primary, input.Key(Alpha1).held);
    _state.right.pressed.Set(XrButton::Secondary, input.Key(Alpha2).held);
    _state.left.pressed.Set(XrButton::Primary, input.Key(Alpha3).held);
    _state.left.pressed.Set(XrButton::Secondary, input.Key(Alpha4).held);
    _state.left.pressed.Set(XrButton::Menu, input.Key(Tab).held);
}

void SimulatedHeadset::Report(XrState& xr, float elapsed) {
    // As with a real headset's, a lost runtime reports nothing but its loss, and once back it is described anew.
    if (_state.lost) {
        xr = {.lost = true};
        return;
    }
    // As with a real headset, the name comes a frame ahead of everything else.
    if (xr.deviceName != _state.deviceName) {
        xr = {.deviceName = _state.deviceName, .headset = _state.headset};
        return;
    }
    if (xr.refreshRate > 0) _state.refreshRate = xr.refreshRate;
    WorkOutVelocities(_state.head, xr.head, elapsed);
    WorkOutVelocities(_state.left.tracking, xr.left.tracking, elapsed);
    WorkOutVelocities(_state.right.tracking, xr.right.tracking, elapsed);
    xr = _state;
}

} // namespace Engine
