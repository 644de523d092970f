#pragma once

#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

namespace Utils {
class TextureOffset;
}

namespace Views::UI {

/// A menu toggle whose icon is a mesh that shows one of two tiles of a texture.
class InteractiveMenuIconToggle final : public InteractiveMenuToggle {
public:
    /// Without `images`, the first below its node is taken.
    explicit InteractiveMenuIconToggle(Setup setup, Engine::Ref<Utils::TextureOffset> images = {})
        : InteractiveMenuToggle(std::move(setup)), _images(std::move(images)) {}

    using InteractiveMenuToggle::OnClick;
    void OnClick() override;
    /// Also shows the state's tile, so that a state set from code is drawn as well as one that was clicked.
    using InteractiveMenuToggle::SetVisual;
    void SetVisual(bool selected) override;

private:
    void OnCreate() override;

    Engine::Ref<Utils::TextureOffset> _images;
};

} // namespace Views::UI
