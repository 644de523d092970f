#pragma once

#include "vr_ui/widgets/base/interactive_ui_element.h"

namespace Views::UI {

/// An icon that flies out from a centre to a point on a level circle, and back. It starts hidden.
class InteractiveMenuIcon final : public InteractiveUIElement {
public:
    using InteractiveUIElement::InteractiveUIElement;

    /// `angle` is in radians. Ignored while it is flying out.
    void GoToPosition(float angle, float radius, Engine::Seconds duration);
    /// Ignored while it is flying back.
    void GoToInitialPosition(Engine::Seconds duration);

private:
    void OnFirstFrame() override;
    Engine::Tween Fly(Engine::Vec3 position, Engine::Seconds duration, Engine::Vec3 scale,
                      Engine::Seconds scaleDuration);

    Engine::Vec3 _initialScale{1}, _initialPosition;
    Engine::Tween _showTween, _backTween;
};

} // namespace Views::UI
