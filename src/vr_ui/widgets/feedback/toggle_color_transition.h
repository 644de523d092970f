#pragma once

#include "engine/engine.h"
#include "engine/ui/controls/toggle.h"

namespace VR::UI {

/// Tweens a screen toggle's target graphic to a colour while the toggle is on.
class ToggleColorTransition final : public Component {
public:
    struct Setup {
        Ref<Ui::Toggle> toggle;
        Color isOnColor;
        Seconds duration = 0.3s;
    };
    explicit ToggleColorTransition(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFirstFrame() override;

    Setup _setup;
    Tween _tween;
};

} // namespace VR::UI
