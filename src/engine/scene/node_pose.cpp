/*
 * Stores local poses and derives world poses from them on demand. A setter that changes something
 * calls Moved, which advances the graph's pose clock and stamps the node; LocalToWorld compares
 * such stamps to see whether its cached matrix and rotation still hold. World setters convert to
 * local values through the parent, so they need a node that has one.
 */
#include "engine/scene/node.h"
#include "engine/scene/scene_graph.h"

#include <utility>

namespace Engine {

Node& Node::Moved() {
    _movedAt = ++_graph.poseClock;
    // Only nodes with watchers on them or below are noted, and the flag keeps a node from being
    // listed twice.
    if (_poseWatchers > 0 && !std::exchange(_inMovedList, true)) _graph.NoteMoved(*this);
    return *this;
}

void Node::CountPoseWatchers(int change) {
    for (Node* node = this; node && change != 0; node = node->_parent) node->_poseWatchers += change;
}

const Mat4& Node::LocalToWorld() const {
    // Until something moves, the clock stands still and a second read returns at once.
    if (!_parent || std::exchange(_checkedAt, _graph.poseClock) == _graph.poseClock) return _localToWorld;

    const Mat4& above = _parent->LocalToWorld();
    // The parent was brought up to date just above, so its stamp can be trusted to be current. If
    // it moves at tick 6 and this node was computed at 5, the parent gets stamp 6 and this node
    // follows.
    if (_movedAt > _computedAt || _parent->_computedAt > _computedAt) {
        const glm::mat3 axes = glm::mat3_cast(_localRotation);
        _localToWorld = above * Mat4(Vec4(axes[0] * _localScale.x, 0), Vec4(axes[1] * _localScale.y, 0),
                                     Vec4(axes[2] * _localScale.z, 0), Vec4(_localPosition, 1));
        _rotation = _parent->_rotation * _localRotation;
        _computedAt = _graph.poseClock;
    }
    return _localToWorld;
}

Node& Node::SetLocalPosition(Vec3 position) {
    return std::exchange(_localPosition, position) == position ? *this : Moved();
}

Node& Node::SetLocalRotation(Quat rotation) {
    // A rotation that is already of unit length is stored untouched, so that it reads back exactly.
    if (std::abs(glm::dot(rotation, rotation) - 1) > 1e-6f) rotation = glm::normalize(rotation);
    return std::exchange(_localRotation, rotation) == rotation ? *this : Moved();
}

Node& Node::SetLocalScale(Vec3 scale) {
    return std::exchange(_localScale, scale) == scale ? *this : Moved();
}

Quat Node::Rotation() const {
    LocalToWorld();
    return _rotation;
}

Vec3 Node::Scale() const {
    const glm::mat3 stretched(LocalToWorld()), axes = glm::mat3_cast(_rotation);
    // The projection keeps the sign: a local scale of -2 under an unscaled parent reads as -2,
    // where a length would give 2.
    return {glm::dot(stretched[0], axes[0]), glm::dot(stretched[1], axes[1]), glm::dot(stretched[2], axes[2])};
}

Node& Node::SetPosition(Vec3 position) {
    return SetLocalPosition(_parent->InverseTransformPoint(position));
}

Node& Node::SetRotation(Quat rotation) {
    // The conjugate of a unit rotation is its inverse, which takes the parent's turn out.
    return SetLocalRotation(glm::conjugate(_parent->Rotation()) * rotation);
}

Node& Node::LookAt(Vec3 target, Vec3 up) {
    const Vec3 direction = Normalized(target - Position());
    // With the target at the node's own position there is no direction, and the rotation stays.
    return direction == Vec3(0) ? *this : SetRotation(LookRotation(direction, up));
}

Node& Node::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    return SetPose({point + turn * (Position() - point), turn * Rotation()});
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    if (!_parent) return world;
    // Undoes each level from the top down, in the order offset, rotation, scale, so no matrix has
    // to be inverted.
    const Vec3 scaled = glm::conjugate(_localRotation) * (_parent->InverseTransformPoint(world) - _localPosition);
    return glm::mix(scaled / _localScale, Vec3(0), glm::equal(_localScale, Vec3(0)));
}

} // namespace Engine
