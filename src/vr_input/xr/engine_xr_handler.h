/*
 * Offers the tracking of each node as streams built on `_nodes`, with the hand streams of
 * `IXrHandler` as the same queries for two fixed nodes. `OnCreate` and `OnFrame` keep `_nodes`
 * current, so these streams depend on the component running. The static streams go past that store
 * and come straight from the device service.
 */
#pragma once

#include "engine/devices/xr.h"
#include "engine/reactive/subject.h"
#include "engine/scene/world.h"
#include "vr_input/xr/xr_types.h"

namespace XrHandlers {

/// Everything that the device tracks, as streams. It follows the hands on platforms that have no handler of their own.
class EngineXrHandler final : public Engine::Component, public IXrHandler {
public:
    // False can come after a first true; a hand that was never tracked gives nothing.
    Engine::Observable<bool> LeftHandAcquired() override { return Tracked(Engine::XrNode::LeftHand); }
    Engine::Observable<bool> RightHandAcquired() override { return Tracked(Engine::XrNode::RightHand); }
    Engine::Observable<Movement> LeftHandMovement() override { return MovementOf(Engine::XrNode::LeftHand); }
    Engine::Observable<Movement> RightHandMovement() override { return MovementOf(Engine::XrNode::RightHand); }

    Engine::Observable<Engine::Vec3> XrNodePositionAsObservable(Engine::XrNode node) const;
    Engine::Observable<Engine::Quat> XrNodeRotationAsObservable(Engine::XrNode node) const;
    /// Its present state, once.
    Engine::Observable<Engine::XrNodeState> OnNodeDetected(Engine::XrNode node) const { return State(node).First(); }
    // A node that is already tracked at subscription is reported at once, as the property gives
    // its present state first.
    Engine::Observable<Engine::XrNodeState> OnTrackingAcquired(Engine::XrNode node) const {
        return OnTracking(node, true);
    }
    // Silent until the node has been tracked once, so a device missing from the start is not
    // reported as lost.
    Engine::Observable<Engine::XrNodeState> OnTrackingLost(Engine::XrNode node) const {
        return OnTracking(node, false);
    }

    // The device's own events, for any node.
    static Engine::Observable<Engine::XrNodeState> OnTrackingAcquiredAsObservable() {
        return Engine::Service<Engine::Xr>().TrackingAcquired();
    }
    static Engine::Observable<Engine::XrNodeState> OnTrackingLostAsObservable() {
        return Engine::Service<Engine::Xr>().TrackingLost();
    }
    static Engine::Observable<Engine::XrNodeState> OnNodeAddedAsObservable() {
        return Engine::Service<Engine::Xr>().NodeAdded();
    }
    static Engine::Observable<Engine::XrNodeState> OnNodeRemovedAsObservable() {
        return Engine::Service<Engine::Xr>().NodeRemoved();
    }

private:
    void OnCreate() override;
    void OnFrame() override;
    /// A node may vanish without a word; it then reads as lost.
    void LoseVanishedNodes();

    // `at` throws for a node outside the array instead of reading past its end.
    const Engine::ReactiveProperty<Engine::XrNodeState>& State(Engine::XrNode node) const {
        return _nodes.at(std::size_t(node));
    }
    Engine::Observable<bool> Tracked(Engine::XrNode node) const;
    Engine::Observable<Engine::XrNodeState> OnTracking(Engine::XrNode node, bool tracked) const;
    Engine::Observable<Movement> MovementOf(Engine::XrNode node) const;

    // Indexed by the numeric value of `XrNode`, so the values used must lie between 0 and
    // `XrNodeCount` - 1.
    std::array<Engine::ReactiveProperty<Engine::XrNodeState>, Engine::XrNodeCount> _nodes;
};

} // namespace XrHandlers
