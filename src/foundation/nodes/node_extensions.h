#pragma once

#include "foundation/nodes/transform_container.h"

namespace Engine {
class Collider;
}

/// What the application does to nodes again and again.
namespace Extensions {

/// Those parts that were set at once have an empty tween.
struct PoseTweens {
    Tween position, rotation, scale;
};

/// Sets the local pose; a part with a length above zero is animated there.
PoseTweens Set(Node& node, Vec3 position, Quat rotation, Vec3 scale, Seconds positionLength = {},
               Seconds rotationLength = {}, Seconds scaleLength = {});
/// Puts the node on its parent, at scale 1.
void Reset(Node& node);
inline TransformContainer Snapshot(const Node& node) {
    return TransformContainer::Of(node);
}
/// Puts the node on a new parent, at the parent's origin and turned as it is, and at the size that it has in the world.
void SetParentKeepLocal(Node& node, const Ref<Node>& parent);
/// As `Node::FindChild`, but the node itself comes first.
Ref<Node> FindInChildren(Node& node, std::string_view name);
void DestroyChildren(Node& node);
/// Whether a node lies on or above the plane through `baseObj` that faces its own up.
bool IsAbove(const Node& aboveBase, const Node& baseObj);
/// False only for a concave mesh collider.
bool IsConvex(const Ref<Collider>& collider);

} // namespace Extensions

namespace TweenExtensions {

/// Turns the node by exactly `degrees` about a point and an axis of the world.
Tween DoRotateAround(Node& node, Vec3 point, Vec3 axis, float degrees, Seconds duration);

} // namespace TweenExtensions

namespace Utilities {

/// The node and everything below it, each before its children, and the last child first.
std::vector<Ref<Node>> DepthFirst(Node& root);

} // namespace Utilities
