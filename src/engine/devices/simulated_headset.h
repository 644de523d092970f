#pragma once

#include "engine/devices/xr_state.h"

namespace Engine {

class Input;

/// A headset that exists only as numbers. A script edits `State()`, or someone at a desk works it through `Steer`.
/// It can pose as any device, with any kind of controller. The simulated `Device` owns it.
class SimulatedHeadset {
public:
    /// What the next frame will report. Velocities are worked out from the movement.
    XrState& State() { return _state; }

    /// The field of view of its one picture, on a plane one metre ahead.
    static Rect Tangents(glm::ivec2 screenSize);

    /// Moves the head and the hands by mouse and keyboard; docs/devices.md lists the keys.
    void Steer(const Input& input, float elapsed);
    /// Moves the hands as the head has moved since it was at `formerHead`.
    void CarryHands(const Pose& formerHead);
    /// Brings `xr` up to date, `elapsed` seconds after the last report.
    void Report(XrState& xr, float elapsed);

private:
    /// Holds the left hand up to be read like a watch, which the mouse alone could not do.
    void RaiseWrist();
    void SteerHead(const Input& input, float elapsed);
    void SteerHand(const Input& input, Hand hand);

    XrState _state = XrState::Standing();
    float _reach = 0;
    bool _steered = false;
};

} // namespace Engine
