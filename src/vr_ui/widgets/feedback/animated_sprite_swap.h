#pragma once

#include "engine/ui/controls/toggle.h"
#include "vr_ui/widgets/feedback/selectable_extensions.h"
#include "vr_ui/widgets/feedback/sprite_swap_helper.h"

namespace UI {

/// Fades a sprite for the state of a screen control in over its idle one.
class AnimatedSpriteSwap : public Component {
public:
    struct Setup {
        Ref<Ui::Selectable> selectable;
        Ref<Ui::Image> idleImage, stateImage, stateImage2;
        Ui::Sprite idle, highlighted, pressed;
        Seconds duration = 0.1s;
    };
    explicit AnimatedSpriteSwap(Setup setup) : _setup(std::move(setup)), _swap(_setup.stateImage, _setup.stateImage2) {}

protected:
    /// What shows while the pointer is away, if not the idle sprite.
    virtual std::optional<Ui::Sprite> RestingSprite() const { return std::nullopt; }

private:
    void OnFrame() override;

    Setup _setup;
    SpriteSwapHelper _swap;
    std::optional<Ui::Sprite> _shown;
};

/// The same for a toggle, with a further sprite while it is on.
class ToggleAnimatedSpriteSwap final : public AnimatedSpriteSwap {
public:
    ToggleAnimatedSpriteSwap(Setup setup, Ui::Sprite isOn)
        : AnimatedSpriteSwap(setup), _toggle(setup.selectable.As<Ui::Toggle>()), _isOn(std::move(isOn)) {}

private:
    std::optional<Ui::Sprite> RestingSprite() const override;

    Ref<Ui::Toggle> _toggle;
    Ui::Sprite _isOn;
};

} // namespace UI
