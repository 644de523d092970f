#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/toggle.h"

namespace VR::UI {

/// Tweens a screen toggle's target graphic to a colour while the toggle is on.
class ToggleColorTransition final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Toggle> toggle;
        Engine::Color isOnColor;
        Engine::Seconds duration{0.3};
    };
    explicit ToggleColorTransition(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFirstFrame() override;

    Setup _setup;
    Engine::Tween _tween;
};

} // namespace VR::UI
