#pragma once

#include "engine/scene/node.h"

namespace Engine {
class Animator;
}

/// On the root of an animation's model, beside its animator: plays it to and fro.
class AnimationItemInstance final : public Engine::Component {
public:
    explicit AnimationItemInstance(std::string animationId = {}) : _animationId(std::move(animationId)) {}

    /// Its node's name, unless it was given another.
    const std::string& AnimationId() const;
    Engine::Animator& Animator() const;

    void SetAnimationSpeed(float speed);
    /// From 0 at the start to 1 at the end.
    void SetAnimationTime(float time);
    /// From the start, at normal speed.
    void Play();
    void Stop() { SetAnimationSpeed(0); }
    /// Moves, turns and scales its node so that the whole movement fills `stage`, a box in the parent's space, and
    /// shows well from +z. It is left at its start.
    void FitInto(const Engine::Bounds& stage);
    /// Writes its title and description on the info monitor.
    void OnDisplay() const;

private:
    void OnLateFrame() override;
    /// All that it passes through, in the parent's space.
    Engine::Bounds Sweep();

    std::string _animationId;
};
