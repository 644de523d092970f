#pragma once

#include "foundation/lifetime/disposable_behaviour.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

/// Keeps an image's sprite in step with the settled value of a menu toggle.
class SprieSwapDependOnToggle final : public DisposableBehaviour {
public:
    struct Setup {
        Engine::Ref<Views::UI::InteractiveMenuToggle> toggle;
        Engine::Ref<Engine::Ui::Image> image;
        Engine::Ui::Sprite onSprite, offSprite;
    };
    explicit SprieSwapDependOnToggle(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFirstFrame() override;

    Setup _setup;
};
