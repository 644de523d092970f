#pragma once

#include "engine/scene/node.h"

/// Eases its node towards the pose of another.
class FollowCamera final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> transformToFollow;
        float speed = 0.1f; ///< The share of the gap that a second closes.
    };
    explicit FollowCamera(Setup setup) : _setup(std::move(setup)) {}

    const Engine::Ref<Engine::Node>& TransformToFollow() const { return _setup.transformToFollow; }
    void SetTransformToFollow(Engine::Ref<Engine::Node> node) { _setup.transformToFollow = std::move(node); }
    Engine::Node& BodyTransform() const { return GetNode(); }

private:
    void OnFrame() override;

    Setup _setup;
};
