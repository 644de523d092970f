/*
 * Rebuilds the node list from the headset state in the input phase of a frame and turns the
 * differences from the former list into events. Nodes are matched by their kind, so a list holds
 * at most one of each. Edits to the state reach the nodes and the events at the next such phase.
 */
#include "engine/devices/xr.h"

#include "engine/reactive/frame_streams.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

XrNodeState NodeOf(XrNode node, const TrackedPose& source, const Pose& offset = {}) {
    if (!source.tracked) return {node};
    const auto& [position, rotation] = source.pose;
    // The offset is in the source's own axes, so it is turned before it is added: an eye at x =
    // -0.032 on a head turned half round about y lands at +0.032 from it.
    return {node,
            true,
            position + rotation * offset.position,
            rotation * offset.rotation,
            source.velocity,
            source.angularVelocity};
}

std::vector<XrNodeState> NodesOf(const XrState& state) {
    if (!state.active) return {};
    std::vector nodes{NodeOf(XrNode::LeftEye, state.head, state.eyes[0]),
                      NodeOf(XrNode::RightEye, state.head, state.eyes[1]), NodeOf(XrNode::CenterEye, state.head),
                      NodeOf(XrNode::Head, state.head)};
    if (state.left.connected) nodes.push_back(NodeOf(XrNode::LeftHand, state.left.tracking));
    if (state.right.connected) nodes.push_back(NodeOf(XrNode::RightHand, state.right.tracking));
    return nodes;
}

const XrNodeState* FindNode(const std::vector<XrNodeState>& nodes, XrNode node) {
    const auto found = std::ranges::find(nodes, node, &XrNodeState::node);
    return found == nodes.end() ? nullptr : &*found;
}

} // namespace

Xr::Xr() : _everyFrame(EveryFrame(Phase::Input).Subscribe([this] { UpdateNodes(); })) {}

void Xr::SetRefreshRate(float rate) {
    if (std::ranges::count(_state.refreshRates, rate)) _state.refreshRate = rate;
}

Observable<> Xr::BeforeRender() const {
    return EveryFrame(Phase::EndOfFrame);
}

void Xr::UpdateNodes() {
    // The new list is in place before an event fires, so a handler that reads Nodes() sees the
    // present.
    const auto former = std::exchange(_nodes, NodesOf(_state));
    for (const XrNodeState& before : former) {
        if (FindNode(_nodes, before.node)) continue;
        if (before.tracked) _lost.OnNext({before.node});
        _removed.OnNext({before.node});
    }
    for (const XrNodeState& now : _nodes) {
        const XrNodeState* before = FindNode(former, now.node);
        if (!before) _added.OnNext(now);
        // A node without a predecessor counts as untracked before: a hand that connects tracked
        // fires added, then acquired; an untracked one fires added only.
        if (now.tracked != (before && before->tracked)) (now.tracked ? _acquired : _lost).OnNext(now);
    }
}

} // namespace Engine
