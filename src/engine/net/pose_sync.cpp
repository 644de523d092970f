/*
 * Keeps a target node's pose alike on all members. The leader measures its target and sends the
 * pose when it has changed; the server stores it in the synced fields, directly or through the
 * command. Followers compare those fields with `_to` in late frames and glide from `_from` to it
 * over one interval. CatchUp skips both the wait and the glide.
 */
#include "engine/net/pose_sync.h"

namespace Engine::Net {
namespace {

/// Anything less is rounding, and not worth a message to every member.
constexpr float LeastChange = 1e-4f;

} // namespace

bool PoseSync::Placement::IsNear(const Placement& other) const {
    return glm::distance(position, other.position) < LeastChange &&
           glm::length(rotation - other.rotation) < LeastChange && glm::distance(scale, other.scale) < LeastChange;
}

bool PoseSync::Placement::IsSound() const {
    // Lengths from about 0.99 to 1.01 pass. A rotation with a NaN fails as well, because comparing
    // NaN is false.
    return IsFinite(position) && IsFinite(scale) && std::abs(glm::length(rotation) - 1) < 0.01f;
}

PoseSync::PoseSync(Setup setup) : _setup(std::move(setup)) {}

void PoseSync::SetTarget(Ref<Node> target, Ref<Node> space) {
    _setup.target = std::move(target);
    _space = std::move(space);
}

void PoseSync::OnStartServer() {
    if (_setup.target) Publish(_to = Measure());
}

void PoseSync::OnStartClient() {
    if (Received().IsSound()) _from = _to = Received();
    if (_setup.target && !Leads()) Place(_to);
}

void PoseSync::OnLateFrame() {
    if (!_setup.target) return;
    if (!Leads())
        Follow();
    else if (Time::Now(TimeBase::Real) - _since >= _setup.interval)
        Send();
}

void PoseSync::CatchUp() {
    if (!_setup.target) return;
    if (Leads())
        Send();
    else if (Received().IsSound())
        Place(_from = _to = Received());
}

bool PoseSync::Leads() const {
    return IsOwned() || (IsServer() && !GetIdentity()->Owner());
}

void PoseSync::Send() {
    Placement placement = Measure();
    // Compared with the last pose sent, not the last frame's, so slow drift adds up: at 0.00004 a
    // frame, the third frame reaches 0.00012 and counts. Smaller changes are set back to the sent
    // value, so the exact comparison below can find nothing new.
    if (glm::distance(placement.position, _to.position) < LeastChange) placement.position = _to.position;
    if (glm::length(placement.rotation - _to.rotation) < LeastChange) placement.rotation = _to.rotation;
    if (glm::distance(placement.scale, _to.scale) < LeastChange) placement.scale = _to.scale;
    if (placement == _to) return;

    _to = placement;
    // Not touched while the target rests, so the first move after a pause goes out without a wait.
    // During steady motion, 0.05 s allows at most 20 sends a second from OnLateFrame.
    _since = Time::Now(TimeBase::Real);
    IsServer() ? Publish(placement) : _cmdMove(placement);
}

void PoseSync::Follow() {
    const Instant now = Time::Now(TimeBase::Real);
    if (const Placement received = Received(); received != _to && received.IsSound()) {
        // Starts from where the target is now, so a pose that arrives in mid-glide causes no jump.
        _from = Measure();
        _to = received;
        _since = now;
    }
    if (_from == _to) {
        if (_setup.holds && !Measure().IsNear(_to)) Place(_to);
        return;
    }

    // 0.02 s into an interval of 0.05 s gives 0.4 of the way. From 1 on, `_from` becomes `_to`,
    // which ends the glide.
    const float t = float((now - _since) / _setup.interval);
    if (t >= 1) return Place(_from = _to);
    Place({Lerp(_from.position, _to.position, t), Slerp(_from.rotation, _to.rotation, t),
           Lerp(_from.scale, _to.scale, t)});
}

PoseSync::Placement PoseSync::Measure() const {
    const Node& target = *_setup.target;
    // The local pose already is relative to `_space` here; otherwise it is worked out from world
    // values, where a target scale of 4 in a space of scale 2 gives 2.
    if (!_space || target.Parent() == _space)
        return {target.LocalPosition(), target.LocalRotation(), target.LocalScale()};
    return {_space->InverseTransformPoint(target.Position()), glm::conjugate(_space->Rotation()) * target.Rotation(),
            target.Scale() / _space->Scale()};
}

void PoseSync::Place(const Placement& placement) const {
    _setup.target->SetLocalPosition(placement.position)
        .SetLocalRotation(placement.rotation)
        .SetLocalScale(placement.scale);
}

void PoseSync::Publish(Placement placement) {
    // Poses from an owner's command arrive here too; an unsound one is dropped and the synced
    // fields keep the last good pose.
    if (!placement.IsSound()) return;
    _position.Set(placement.position);
    _rotation.Set(placement.rotation);
    _scale.Set(placement.scale);
}

} // namespace Engine::Net
