#pragma once

#include "vr_ui/widgets/base/interactive_ui_element.h"

namespace Views::UI {

/// An icon that flies out from a centre to a point on a level circle, and back. It starts hidden.
class InteractiveMenuIcon final : public InteractiveUIElement {
public:
    using InteractiveUIElement::InteractiveUIElement;

    /// `angle` is in radians. Ignored while it is flying out.
    void GoToPosition(float angle, float radius, Seconds duration);
    /// Ignored while it is flying back.
    void GoToInitialPosition(Seconds duration);

private:
    void OnFirstFrame() override;
    Tween Fly(Vec3 position, Seconds duration, Vec3 scale, Seconds scaleDuration);

    Vec3 _initialScale{1}, _initialPosition;
    Tween _showTween, _backTween;
};

} // namespace Views::UI
