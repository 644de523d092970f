#pragma once

#include "engine/tween/tween.h"
#include "foundation/nodes/transform_container.h"

namespace Engine {
class Collider;
}

/// What the application does to nodes again and again.
namespace Extensions {

/// Those parts that were set at once have an empty tween.
struct PoseTweens {
    Engine::Tween position, rotation, scale;
};

/// Sets the local pose; a part with a length above zero is animated there.
PoseTweens Set(Engine::Node& node, Engine::Vec3 position, Engine::Quat rotation, Engine::Vec3 scale,
               Engine::Seconds positionLength = {}, Engine::Seconds rotationLength = {},
               Engine::Seconds scaleLength = {});
/// Puts the node on its parent, at scale 1.
void Reset(Engine::Node& node);
inline TransformContainer Snapshot(const Engine::Node& node) {
    return TransformContainer::Of(node);
}
/// Puts the node on a new parent, at the parent's origin and turned as it is, and at the size that it has in the world.
void SetParentKeepLocal(Engine::Node& node, const Engine::Ref<Engine::Node>& parent);
/// As `Node::FindChild`, but the node itself comes first.
Engine::Ref<Engine::Node> FindInChildren(Engine::Node& node, std::string_view name);
void DestroyChildren(Engine::Node& node);
/// Whether a node lies on or above the plane through `baseObj` that faces its own up.
bool IsAbove(const Engine::Node& aboveBase, const Engine::Node& baseObj);
/// False only for a concave mesh collider.
bool IsConvex(const Engine::Ref<Engine::Collider>& collider);

} // namespace Extensions

namespace TweenExtensions {

/// Turns the node by exactly `degrees` about a point and an axis of the world.
Engine::Tween DoRotateAround(Engine::Node& node, Engine::Vec3 point, Engine::Vec3 axis, float degrees,
                             Engine::Seconds duration);

} // namespace TweenExtensions

namespace Utilities {

/// The node and everything below it, each before its children, and the last child first.
std::vector<Engine::Ref<Engine::Node>> DepthFirst(Engine::Node& root);

} // namespace Utilities
