#pragma once

#include "engine/devices/xr.h"
#include "vr_input/xr/xr_types.h"

namespace XrHandlers {

/// Everything that the device tracks, as streams. It follows the hands on platforms that have no handler of their own.
class EngineXrHandler final : public Component, public IXrHandler {
public:
    Observable<bool> LeftHandAcquired() override { return Tracked(XrNode::LeftHand); }
    Observable<bool> RightHandAcquired() override { return Tracked(XrNode::RightHand); }
    Observable<Movement> LeftHandMovement() override { return MovementOf(XrNode::LeftHand); }
    Observable<Movement> RightHandMovement() override { return MovementOf(XrNode::RightHand); }

    Observable<Vec3> XrNodePositionAsObservable(XrNode node) const;
    Observable<Quat> XrNodeRotationAsObservable(XrNode node) const;
    /// Its present state, once.
    Observable<XrNodeState> OnNodeDetected(XrNode node) const { return State(node).First(); }
    Observable<XrNodeState> OnTrackingAcquired(XrNode node) const { return OnTracking(node, true); }
    Observable<XrNodeState> OnTrackingLost(XrNode node) const { return OnTracking(node, false); }

    // The device's own events, for any node.
    static Observable<XrNodeState> OnTrackingAcquiredAsObservable() { return Service<Xr>().TrackingAcquired(); }
    static Observable<XrNodeState> OnTrackingLostAsObservable() { return Service<Xr>().TrackingLost(); }
    static Observable<XrNodeState> OnNodeAddedAsObservable() { return Service<Xr>().NodeAdded(); }
    static Observable<XrNodeState> OnNodeRemovedAsObservable() { return Service<Xr>().NodeRemoved(); }

private:
    void OnCreate() override;
    void OnFrame() override;
    /// A node may vanish without a word; it then reads as lost.
    void LoseVanishedNodes();

    const ReactiveProperty<XrNodeState>& State(XrNode node) const { return _nodes.at(std::size_t(node)); }
    Observable<bool> Tracked(XrNode node) const;
    Observable<XrNodeState> OnTracking(XrNode node, bool tracked) const;
    Observable<Movement> MovementOf(XrNode node) const;

    std::array<ReactiveProperty<XrNodeState>, XrNodeCount> _nodes;
};

} // namespace XrHandlers
