#pragma once

#include "mobile_ui/presenters/mobile_ui_binding.h"
#include "mobile_ui/ui/multi_systems.h"

namespace Mobile::Presenters {

struct SystemRow;

/// Makes a `ToggleSystem` of each row of the systems panel, and of the skeleton's row of regions, and binds them to the
/// modules as the presenter starts. It sits on the interface's root beside the presenter, with the rows' look.
class SystemTogglesBinding final : public Engine::Component, public IMobileUiBinding {
public:
    struct Setup {
        /// The switch's frame while on and off.
        Engine::Color toggleOnButton, toggleOffButton;
        /// The signs' faces, for a system without levels and with them.
        Engine::Ui::Sprite overwriteImage, defaultLevelImage;
        Engine::Vec2 signSize{45, 100};
        float spacing = 10;
        Engine::Color backgroundImageColor, signImageColor;
    };
    explicit SystemTogglesBinding(Setup setup) : _setup(std::move(setup)) {}

    void Bind(BindStep step, MobileUiPresenter& presenter) override;
    /// The panel's rows, without the skeleton's row of regions.
    const UI::MultiSystems& Multisystems() const { return _multisystems; }

private:
    /// The regions are painted on the male skeleton only: without it they go.
    void OnFrame() override;
    Engine::Ref<UI::ToggleSystem> Make(const SystemRow& row, const MobileUiPresenter& presenter) const;

    Setup _setup;
    UI::MultiSystems _multisystems;
    Engine::Ref<UI::ToggleSystem> _special;
    Engine::Ref<::Modules::NetworkModuleProviderFactory> _factory;
};

} // namespace Mobile::Presenters
