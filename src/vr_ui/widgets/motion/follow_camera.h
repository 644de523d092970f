#pragma once

#include "engine/engine.h"

/// Eases its node towards the pose of another.
class FollowCamera final : public Component {
public:
    struct Setup {
        Ref<Node> transformToFollow;
        float speed = 0.1f; ///< The share of the gap that a second closes.
    };
    explicit FollowCamera(Setup setup) : _setup(std::move(setup)) {}

    const Ref<Node>& TransformToFollow() const { return _setup.transformToFollow; }
    void SetTransformToFollow(Ref<Node> node) { _setup.transformToFollow = std::move(node); }
    Node& BodyTransform() const { return GetNode(); }

private:
    void OnFrame() override;

    Setup _setup;
};
