#pragma once

#include "anatomy_data/view_settings/visual_settings.h"

/// Makes one colour of the mesh renderer on its node pulse until it is stopped: the overlay of the `VisualSettings`.
class HighlightItem final : public Component, public IHighlightItem {
public:
    MeshRenderer& OverlayRenderer() const override { return *GetNode().Get<MeshRenderer>(); }
    /// Reaches the colour within `delay`. From then on it holds it, darkens and comes back, a second each.
    void StartAnimation(Color hlColor, PropertyId emissionProperty, Seconds delay) override;
    void StopAnimation() override;

private:
    Tween _leadIn, _highlightAnim;
};
