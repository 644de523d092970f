#pragma once

#include "engine/engine.h"

/// A node's pose at one moment, in the world and under its parent.
struct TransformContainer {
    Vec3 position;
    Quat rotation;
    Vec3 localPosition;
    Vec3 localScale{1};
    Quat localRotation;
    Ref<Node> parent;

    static TransformContainer Of(const Node& node) {
        return {node.Position(),   node.Rotation(),      node.LocalPosition(),
                node.LocalScale(), node.LocalRotation(), node.Parent()};
    }
};

namespace Utilities {

/// A node's pose under its parent at one moment.
struct LocalTransformContainer {
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1};
    Ref<Node> parent;

    static LocalTransformContainer Of(const Node& node) {
        return {node.LocalPosition(), node.LocalRotation(), node.LocalScale(), node.Parent()};
    }
};

} // namespace Utilities
