#pragma once

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"

namespace Mobile {
class InputHandler;
}

namespace Mobile {

/// Decides on its first frame whether the device is a phone or a tablet, creates the matching screen interface half a
/// second later, initialises its presenter and says once that the interface is ready. It sits on a node of the scene,
/// which owns the interface it creates.
class UISpawnerController final : public Engine::Component {
public:
    /// Builds an interface in the scene and gives its root, which carries the presenter.
    using UiTemplate = std::function<Engine::Node&(Engine::Scene&)>;
    static constexpr Engine::Seconds SpawnDelay{0.5};

    struct Setup {
        UiTemplate phoneUITemplate, tabletUITemplate;
        Engine::Ref<::UI::CameraSetup> cameraSetup;
        Engine::Ref<::Modules::NetworkModuleProviderFactory> moduleProvider;
        Engine::Ref<ARSwitcher> arSwitcher;
        Engine::Ref<UiSettings> uiSettings;
        Engine::Ref<InputHandler> inputHandler;
    };
    explicit UISpawnerController(Setup setup) : _setup(std::move(setup)) {}

    /// Empty until the interface exists.
    Presenters::IMobileUiPresenter* UiPresenter() const { return _uiPresenter; }
    /// Phone until the first frame.
    Presenters::UiMode UiMode() const { return _uiMode; }
    /// Once, after the presenter is initialised; a handler that comes later never hears it.
    Engine::Observable<> UiInitialized() const { return _uiInitialized; }

private:
    void OnFirstFrame() override;
    void SpawnUI();

    Setup _setup;
    Presenters::IMobileUiPresenter* _uiPresenter = nullptr;
    Presenters::UiMode _uiMode = Presenters::UiMode::Phone;
    Engine::Subject<> _uiInitialized;
};

} // namespace Mobile
