#include "engine/devices/xr_state.h"

namespace Engine {
namespace {

/// Worn triggers stop a little short of either end, and a click needs exactly 1.
float FullTravel(float travel) {
    return travel >= 0.97f ? 1 : travel > 0.002f ? travel : 0;
}

/// The gap between the two thresholds keeps a finger that rests half-way from chattering.
bool IsPressed(float travel, bool wasPressed) {
    return travel >= (wasPressed ? 0.45f : 0.5f);
}

} // namespace

void XrController::SetTrigger(float travel) {
    trigger = FullTravel(travel);
    pressed.Set(XrButton::Trigger, IsPressed(trigger, pressed[XrButton::Trigger]));
}

void XrController::SetGrip(float travel) {
    grip = FullTravel(travel);
    pressed.Set(XrButton::Grip, IsPressed(grip, pressed[XrButton::Grip]));
}

XrState XrState::Standing() {
    const auto at = [](Vec3 position) { return TrackedPose{.tracked = true, .pose = {position}}; };
    return {.deviceName = "Oculus",
            .headset = HeadsetKind::LinkQuest2,
            .active = true,
            .refreshRates = {72, 80, 90},
            .refreshRate = 72,
            .head = at({0, 1.6f, 0}),
            .eyes = {Pose{{-0.032f, 0, 0}}, Pose{{0.032f, 0, 0}}},
            .left = {.connected = true, .tracking = at({-0.19f, 1.33f, 0.42f})},
            .right = {.connected = true, .tracking = at({0.19f, 1.33f, 0.42f})}};
}

} // namespace Engine
