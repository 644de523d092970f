#pragma once

#include "engine/engine.h"
#include "foundation/application/managers_fwd.h"

/// Names the managers of one scene, for the `OsmiraApplicationController`. What a scene lacks stays empty.
class SceneSingletonReferences final : public Component {
public:
    struct Setup {
        Ref<Testing::TestController> testController;
        Ref<Presenters::AnatomyPresenter> anatomyPresenter;
        Ref<Presenters::UiPresenter> uiPresenter;
        Ref<Testing::TestManager> testManager;
        Ref<Utils::AudioHandler> audioHandler;
        Ref<Utils::AudioContainer> audioContainer;
        Ref<Utils::InfomonitorHandler> infoMonitor;
        Ref<::HandMenuHandler> handMenuHandler;
        Ref<Utils::CaptureScreenShot> captureScreenShot;
        Ref<Presenters::InteractionPresenter> interactionPresenter;
        Ref<Modules::NetworkModuleProviderFactory> networkModuleProviderFactory;
    };
    explicit SceneSingletonReferences(Setup setup = {}) : _setup(std::move(setup)) {}

    /// For the scene's builder, which fills it in as it goes.
    Setup& Wiring() { return _setup; }

    Ref<Testing::TestController> TestController() const { return _setup.testController; }
    Ref<Presenters::AnatomyPresenter> AnatomyPresenter() const { return _setup.anatomyPresenter; }
    Ref<Presenters::UiPresenter> UiPresenter() const { return _setup.uiPresenter; }
    Ref<Testing::TestManager> TestManager() const { return _setup.testManager; }
    Ref<Utils::AudioHandler> AudioHandler() const { return _setup.audioHandler; }
    Ref<Utils::AudioContainer> AudioContainer() const { return _setup.audioContainer; }
    Ref<Utils::InfomonitorHandler> InfomonitorHandler() const { return _setup.infoMonitor; }
    Ref<::HandMenuHandler> HandMenuHandler() const { return _setup.handMenuHandler; }
    Ref<Utils::CaptureScreenShot> CaptureScreenShot() const { return _setup.captureScreenShot; }
    Ref<Presenters::InteractionPresenter> InteractionPresenter() const { return _setup.interactionPresenter; }
    Ref<Modules::NetworkModuleProviderFactory> NetworkModuleProviderFactory() const {
        return _setup.networkModuleProviderFactory;
    }

private:
    Setup _setup;
};
