/*
 * Lets the signals of a sequence set triggers and switches of one animator by name. The animator
 * is used unchecked from the first enabling on, so it must be given at construction.
 */
#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/node.h"

/// Sets an animator's parameters on the signals of an animation sequence.
class AnimatorTimelineController final : public Engine::Component {
public:
    explicit AnimatorTimelineController(Engine::Ref<Engine::Animator> animator) : _animator(std::move(animator)) {}

    void SetTrigger(std::string_view name) { _animator->SetTrigger(name); }
    /// Inverts it.
    void SetBool(std::string_view name) { _animator->SetBool(name, !_animator->GetBool(name)); }
    void SetBoolToFalse(std::string_view name) { _animator->SetBool(name, false); }
    void SetBoolToTrue(std::string_view name) { _animator->SetBool(name, true); }

private:
    // Each enabling starts with "Place" off, whatever an earlier run left.
    void OnEnable() override { SetBoolToFalse("Place"); }

    Engine::Ref<Engine::Animator> _animator;
};
