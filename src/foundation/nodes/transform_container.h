#pragma once

#include "engine/scene/node.h"

/// A node's pose at one moment, in the world and under its parent.
struct TransformContainer {
    Engine::Vec3 position;
    Engine::Quat rotation;
    Engine::Vec3 localPosition;
    Engine::Vec3 localScale{1};
    Engine::Quat localRotation;
    Engine::Ref<Engine::Node> parent;
    /// In the world, as it was then: the parent may be what carries the thing and be scaled since.
    Engine::Vec3 scale{1};

    static TransformContainer Of(const Engine::Node& node) {
        return {node.Position(),      node.Rotation(), node.LocalPosition(), node.LocalScale(),
                node.LocalRotation(), node.Parent(),   node.Scale()};
    }
};

namespace Utilities {

/// A node's pose under its parent at one moment.
struct LocalTransformContainer {
    Engine::Vec3 localPosition;
    Engine::Quat localRotation;
    Engine::Vec3 localScale{1};
    Engine::Ref<Engine::Node> parent;

    static LocalTransformContainer Of(const Engine::Node& node) {
        return {node.LocalPosition(), node.LocalRotation(), node.LocalScale(), node.Parent()};
    }
};

} // namespace Utilities
