/*
 * Copies the device's node states into one reactive property per node, from which the streams here
 * are filtered. `OnFrame` writes the nodes that the device lists, and a check each second resets
 * those that dropped off the list. Subscribers learn of both through the same properties.
 */
#include "vr_input/xr/engine_xr_handler.h"

#include "engine/reactive/frame_streams.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace XrHandlers {

void EngineXrHandler::OnCreate() {
    Interval(1s).Subscribe([this] { LoseVanishedNodes(); }).AddTo(Disposable());
}

void EngineXrHandler::OnFrame() {
    for (const XrNodeState& state : Service<Xr>().Nodes()) _nodes.at(std::size_t(state.node)).SetValue(state);
}

void EngineXrHandler::LoseVanishedNodes() {
    for (ReactiveProperty<XrNodeState>& known : _nodes) {
        const XrNode node = known.Value().node;
        // Nodes already lost are passed over, so a loss is written once. The fresh state has no
        // pose either, so position and rotation streams fall silent.
        if (known.Value().tracked && !std::ranges::count(Service<Xr>().Nodes(), node, &XrNodeState::node))
            known.SetValue({.node = node});
    }
}

// Untracked states before the first tracked one are dropped: false, false, true, true, false comes
// out as true, false.
Observable<bool> EngineXrHandler::Tracked(XrNode node) const {
    return State(node)
        .Select([](const XrNodeState& state) { return state.tracked; })
        .SkipWhile(std::logical_not<bool>())
        .DistinctUntilChanged();
}

Observable<XrNodeState> EngineXrHandler::OnTracking(XrNode node, bool tracked) const {
    return Tracked(node).WhereIs(tracked).Select([this, node] { return State(node).Value(); });
}

Observable<Movement> EngineXrHandler::MovementOf(XrNode node) const {
    // A state that lacks one of the four parts is skipped, as `Movement` has no way to mark one
    // missing.
    return State(node)
        .Where([](const XrNodeState& s) { return s.position && s.rotation && s.velocity && s.angularVelocity; })
        .Select(
            [](const XrNodeState& s) { return Movement{*s.position, *s.rotation, *s.velocity, *s.angularVelocity}; })
        .DistinctUntilChanged();
}

Observable<Vec3> EngineXrHandler::XrNodePositionAsObservable(XrNode node) const {
    return State(node)
        .Where([](const XrNodeState& state) { return state.position.has_value(); })
        .Select([](const XrNodeState& state) { return *state.position; })
        .DistinctUntilChanged();
}

Observable<Quat> EngineXrHandler::XrNodeRotationAsObservable(XrNode node) const {
    return State(node)
        .Where([](const XrNodeState& state) { return state.rotation.has_value(); })
        .Select([](const XrNodeState& state) { return *state.rotation; })
        .DistinctUntilChanged();
}

} // namespace XrHandlers
