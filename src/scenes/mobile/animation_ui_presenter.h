#pragma once

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/engine.h"

namespace Engine::Ui {
class Button;
class Image;
class Slider;
class Text;
} // namespace Engine::Ui

/// The phone's animations: a key for each of the pack's, play and stop, three speeds, and the time on a slider. Opening
/// it puts the other keys away; closing it brings the body back. It always talks to the animation module that the
/// factory hands out. It sits on a node below the screen canvas, whose keys it fills in.
class AnimationUiPresenter final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<::Modules::NetworkModuleProviderFactory> moduleProviderFactory;
        /// Builds a key: a name, what a click does; it returns the key's node, face and caption.
        std::function<Engine::Node&(Engine::Node& parent, const std::string& name, std::function<void()> clicked)>
            addKey;
        std::function<void(Engine::Node& key, const std::string& caption, bool lit)> showKey;
        /// Told when the panel opens or closes.
        std::function<void(bool)> opened;
    };
    explicit AnimationUiPresenter(Setup setup) : _setup(std::move(setup)) {}

    bool IsOpen() const { return _open; }
    /// Closing takes the animation away.
    void SetAnimationPanelActive(bool state);

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void Choose(const std::string& name);
    void SetPlaying(bool playing);

    Setup _setup;
    bool _open = false, _playing = true;
    float _speedMultiply = 1;
    std::vector<std::pair<std::string, Engine::Ref<Engine::Node>>> _animationsButtons;
    Engine::Ref<Engine::Node> _playStop, _slow, _normal, _fast;
    Engine::Ref<Engine::Ui::Slider> _slider;
};
