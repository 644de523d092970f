#pragma once

#include "engine/core/subscription.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace Engine {
class AudioSource;
class Material;
} // namespace Engine

namespace Tutorial::Intro {

/// A glowing sphere that marks something: it keeps its node on whatever is to be found, or pulses where it stands until
/// it is killed. The search, the tutorial and the quizzes each have one. Its node starts hidden.
class HighlightController final : public Engine::Component {
public:
    struct Setup {
        /// The child with the sphere's renderer; without one only the following works.
        Engine::Ref<Engine::Node> glowSphere;
        float animationSize = 1.25f;
        Engine::Seconds animationTime{1};
        Engine::Ease ease = Engine::Ease::Linear;
        float colorAlpha = 1;
        Engine::Ref<Engine::AudioSource> audio; ///< Sounds with each pulse.
        Engine::Ref<Engine::Node> labelPosition;
        Engine::Seconds labelDelay{1};
        /// Swells and shrinks for as long as it is enabled.
        bool autoStartAnimation = false;
    };
    explicit HighlightController(Setup setup) : _setup(std::move(setup)) {}
    HighlightController();

    /// Until `target` is destroyed, or `UnHighlight`.
    void Highlight(Engine::Node& target);
    void UnHighlight();

    /// Shows it and starts to pulse after `delay`, and, with a label position, names it `labelText` a little later.
    void Initialize(std::string id, std::string labelText, Engine::Seconds delay);
    void Initialize(std::string id);
    /// Pulses until `Kill`, or once if its sound's node is inactive.
    void Animate(std::string sequenceId);
    void AnimateYoyo();
    /// Fades it out and hides it.
    void Kill();
    /// Kills it and destroys its node.
    void OnCompleted();

    /// Made when the sphere is first lit, and its own.
    const std::shared_ptr<Engine::Material>& GlowMaterial();
    bool IsPulsing() const { return _sequence.IsActive(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void SetAlpha(float alpha);
    void CancelPending();

    Setup _setup;
    Engine::Vec3 _originalSize{1};
    std::shared_ptr<Engine::Material> _glowMaterial;
    Engine::Ref<Engine::Node> _target;
    Engine::Tween _sequence, _fadeOut;
    Engine::SerialDisposable _animateTimer, _labelTimer;
    std::string _id;
    bool _shown = false;
};

} // namespace Tutorial::Intro
