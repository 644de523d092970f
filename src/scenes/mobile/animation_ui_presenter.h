#pragma once

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/scene/node.h"

namespace Engine::Ui {
class Button;
class Slider;
class RectTransform;
class Toggle;
} // namespace Engine::Ui

/// The phone's and tablet's animations: a key for each of the pack's, pause, three speeds, and the time on a slider.
/// Choosing one puts the body away for it and the keys with it, which the interface's own key brings back; closing the
/// panel brings the body back. It always talks to the animation module that the factory hands out. It sits on a node of
/// the interface that stays active, and builds its keys on the panel's node.
class AnimationUiPresenter final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<::Modules::NetworkModuleProviderFactory> moduleProviderFactory;
        Engine::Ref<Engine::Node> panel;
        /// Shows the time of the playing animation, and sets it when dragged.
        Engine::Ref<Engine::Ui::Slider> timeSlider;
        /// What opens the panel; closing the keys with nothing playing switches it off.
        Engine::Ref<Engine::Ui::Toggle> panelToggle;
        /// The phone's bar, which rises while a structure is shown: the panel rises with it, to stay as far above it
        /// as it stands above the bar at rest.
        Engine::Ref<Engine::Ui::RectTransform> bar;
        bool tablet = false;
    };
    explicit AnimationUiPresenter(Setup setup) : _setup(std::move(setup)) {}

    bool IsOpen() const { return _open; }
    /// Closing also takes the animation away.
    void SetAnimationPanelActive(bool state);
    /// Only shows or hides the keys.
    void SetAnimationsButtonsActive(bool state);

private:
    void OnCreate() override;
    void OnFrame() override;
    void Choose(const std::string& name);
    void SetPlaying(bool playing);
    void StayAboveTheBar();

    Setup _setup;
    bool _open = false, _playing = true;
    float _speedMultiply = 1;
    float _aboveBar = 0; ///< The panel's height over the bar's, with the bar at rest.
    std::vector<std::pair<std::string, Engine::Ref<Engine::Ui::Toggle>>> _animationsButtons;
    Engine::Ref<Engine::Ui::Toggle> _pause;
    std::vector<std::pair<float, Engine::Ref<Engine::Ui::Toggle>>> _speeds;
};
