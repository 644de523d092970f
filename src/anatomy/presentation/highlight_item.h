#pragma once

#include "anatomy_data/view_settings/visual_settings.h"
#include "engine/tween/tween.h"

/// Makes one colour of the mesh renderer on its node pulse until it is stopped: the overlay of the `VisualSettings`.
class HighlightItem final : public Engine::Component, public IHighlightItem {
public:
    Engine::MeshRenderer& OverlayRenderer() const override { return *GetNode().Get<Engine::MeshRenderer>(); }
    /// Reaches the colour within `delay`. From then on it holds it, darkens and comes back, a second each.
    void StartAnimation(Engine::Color hlColor, Engine::PropertyId emissionProperty, Engine::Seconds delay) override;
    void StopAnimation() override;

private:
    Engine::Tween _leadIn, _highlightAnim;
};
