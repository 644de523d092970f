#pragma once

#include "engine/ui/controls/toggle.h"
#include "vr_ui/widgets/feedback/selectable_extensions.h"
#include "vr_ui/widgets/feedback/sprite_swap_helper.h"

namespace UI {

/// Fades a sprite for the state of a screen control in over its idle one.
class AnimatedSpriteSwap : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Selectable> selectable;
        Engine::Ref<Engine::Ui::Image> idleImage, stateImage, stateImage2;
        Engine::Ui::Sprite idle, highlighted, pressed;
        Engine::Seconds duration{0.1};
    };
    explicit AnimatedSpriteSwap(Setup setup) : _setup(std::move(setup)), _swap(_setup.stateImage, _setup.stateImage2) {}

protected:
    /// What shows while the pointer is away, if not the idle sprite.
    virtual std::optional<Engine::Ui::Sprite> RestingSprite() const { return std::nullopt; }

private:
    void OnFrame() override;

    Setup _setup;
    SpriteSwapHelper _swap;
    std::optional<Engine::Ui::Sprite> _shown;
};

/// The same for a toggle, with a further sprite while it is on.
class ToggleAnimatedSpriteSwap final : public AnimatedSpriteSwap {
public:
    ToggleAnimatedSpriteSwap(Setup setup, Engine::Ui::Sprite isOn)
        : AnimatedSpriteSwap(setup), _toggle(setup.selectable.As<Engine::Ui::Toggle>()), _isOn(std::move(isOn)) {}

private:
    std::optional<Engine::Ui::Sprite> RestingSprite() const override;

    Engine::Ref<Engine::Ui::Toggle> _toggle;
    Engine::Ui::Sprite _isOn;
};

} // namespace UI
