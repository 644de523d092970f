#pragma once

#include "engine/devices/xr_state.h"
#include "engine/reactive/subject.h"

namespace Engine {

// clang-format off
enum class XrNode { LeftEye, RightEye, CenterEye, Head, LeftHand, RightHand, GameController, TrackingReference, HardwareTracker };
// clang-format on
inline constexpr int XrNodeCount = int(XrNode::HardwareTracker) + 1;

/// One tracked thing. Its pose and velocities are absent while it is not tracked.
struct XrNodeState {
    XrNode node = XrNode::LeftEye;
    bool tracked = false;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> velocity, angularVelocity;
    bool operator==(const XrNodeState&) const = default;
};

/// The headset and its controllers, as `Service<Xr>()`. Without a headset it is never active and has no name.
class Xr {
public:
    Xr();

    const XrState& State() const { return _state; }
    /// For the device, or for a test between frames: `Service<Xr>().Edit() = XrState::Standing()`.
    XrState& Edit() { return _state; }

    bool IsActive() const { return _state.active; }
    const std::string& DeviceName() const { return _state.deviceName; }
    const XrController& Controller(Hand hand) const { return _state.Controller(hand); }
    /// Asks for one of `State().refreshRates`; any other is ignored.
    void SetRefreshRate(float rate);

    /// The eyes and the head of an active headset, and each connected hand.
    const std::vector<XrNodeState>& Nodes() const { return _nodes; }
    // These fire at the start of a frame.
    Observable<XrNodeState> NodeAdded() const { return _added; }
    Observable<XrNodeState> NodeRemoved() const { return _removed; }
    Observable<XrNodeState> TrackingAcquired() const { return _acquired; }
    Observable<XrNodeState> TrackingLost() const { return _lost; }
    /// Once a frame, when everything has moved and nothing has been drawn.
    Observable<> BeforeRender() const;

private:
    void UpdateNodes();

    XrState _state;
    std::vector<XrNodeState> _nodes;
    Subject<XrNodeState> _added, _removed, _acquired, _lost;
    SerialDisposable _everyFrame;
};

} // namespace Engine
