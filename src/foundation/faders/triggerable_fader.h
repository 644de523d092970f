#pragma once

#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "foundation/faders/triggerable_event_sender.h"

namespace Utils {

/// Fades scenery away while the main camera is inside the trigger on its node. The camera's node, or one below it,
/// needs a collider and a `TriggerableEventSender`, and the scenery a material that blends.
class TriggerableFader final : public Engine::Component, public ITriggerable {
public:
    struct Setup {
        std::vector<Engine::Ref<Engine::Renderer>> renderers;
    };
    explicit TriggerableFader(Setup setup) : _renderers(std::move(setup.renderers)) {}

    void HandleTriggerStay(Engine::Collider& other, TriggerableEventSender& source) override;
    void HandleTriggerExit(Engine::Collider& other, TriggerableEventSender& source) override;
    void HandleTriggerEnter(Engine::Collider&, TriggerableEventSender&) override {}

    void SetVisible(bool value) { value ? FadeIn() : FadeOut(); }
    void FadeIn() { FadeTo(1); }
    void FadeOut();
    void SetZwrite(bool value);
    /// The renderers' own copies.
    std::vector<std::shared_ptr<Engine::Material>> Materials() const;

private:
    void OnFirstFrame() override { SetZwrite(true); }
    void OnContact(const TriggerableEventSender& source, bool visible);
    void FadeTo(float alpha);

    std::vector<Engine::Ref<Engine::Renderer>> _renderers;
    bool _isVisible = true;
    Engine::Tween _fade;
};

} // namespace Utils
