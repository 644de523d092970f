/*
 * Helpers that pose, reparent, search, clear and turn nodes. Set handles position, rotation and
 * scale separately, each at once or by a tween, and Reset is Set without lengths. DepthFirst walks
 * a tree with its own stack instead of recursion.
 */
#include "foundation/nodes/node_extensions.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Extensions {

PoseTweens Set(Node& node, Vec3 position, Quat rotation, Vec3 scale, Seconds positionLength, Seconds rotationLength,
               Seconds scaleLength) {
    PoseTweens tweens;
    if (positionLength > 0s)
        tweens.position = TweenLocalPosition(node, position, positionLength);
    else
        node.SetLocalPosition(position);

    if (rotationLength > 0s)
        tweens.rotation = TweenLocalRotation(node, rotation, rotationLength);
    else
        node.SetLocalRotation(rotation);

    if (scaleLength > 0s)
        tweens.scale = TweenScale(node, scale, scaleLength);
    else
        node.SetLocalScale(scale);
    return tweens;
}

void Reset(Node& node) {
    Set(node, {}, {}, Vec3(1));
}

void SetParentKeepLocal(Node& node, const Ref<Node>& parent) {
    // The parent changes first, because the local pose cleared next is measured under the parent
    // then in force. The local scale is not set here.
    node.SetParent(parent);
    node.SetLocalRotation({}).SetLocalPosition({});
}

Ref<Node> FindInChildren(Node& node, std::string_view name) {
    return node.Name() == name ? Ref(node) : node.FindChild(name);
}

void DestroyChildren(Node& node) {
    // Off at once, though gone only at the end of the frame: a list that is filled anew meanwhile never shows both.
    for (const Ref<Node>& child : node.Children()) child->SetActive(false).Destroy();
}

bool IsAbove(const Node& aboveBase, const Node& baseObj) {
    // The sign of the dot product gives the side: with up (0,1,0) and a base at height 2, a node
    // at height 3 gives 1 and one at height 1 gives -1. Zero, on the plane itself, counts as
    // above.
    return glm::dot(baseObj.Up(), aboveBase.Position() - baseObj.Position()) >= 0;
}

bool IsConvex(const Ref<Collider>& collider) {
    // No collider counts as convex.
    return !collider || collider->IsConvex();
}

} // namespace Extensions

Tween TweenExtensions::DoRotateAround(Node& node, Vec3 point, Vec3 axis, float degrees, Seconds duration) {
    // The tween reports the whole angle so far, while RotateAround adds to the pose, so each step
    // turns by the difference: angles of 30 and then 90 turn by 30 and then 60.
    return TweenFloat(node, 0, degrees, duration, [&node, point, axis, turned = 0.f](float angle) mutable {
        node.RotateAround(point, axis, angle - std::exchange(turned, angle));
    });
}

std::vector<Ref<Node>> Utilities::DepthFirst(Node& root) {
    std::vector<Ref<Node>> visited, pending{root};
    while (!pending.empty()) {
        visited.push_back(pending.back());
        // The newest entry is taken first: a root with children A and B, where A has a child C,
        // gives root, B, A, C.
        pending.pop_back();
        std::ranges::copy(visited.back()->Children(), std::back_inserter(pending));
    }
    return visited;
}
