/*
 * Gathers one scene's managers in a single component, so that other code can ask one object for
 * them. The references arrive in a `Setup`, either whole through the constructor or piece by piece
 * through `Wiring`, and each getter hands one of them back by value. The getters neither search
 * the scene nor check what they return, so a reference read before it is wired comes back empty,
 * and the caller has to test it.
 */
#pragma once

#include "engine/scene/node.h"
#include "foundation/application/managers_fwd.h"

/// Names the managers of one scene, for the `OsmiraApplicationController`. What a scene lacks stays empty.
class SceneSingletonReferences final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Testing::TestController> testController;
        Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter;
        Engine::Ref<Presenters::UiPresenter> uiPresenter;
        Engine::Ref<Testing::TestManager> testManager;
        Engine::Ref<Utils::AudioHandler> audioHandler;
        Engine::Ref<Utils::AudioContainer> audioContainer;
        Engine::Ref<Utils::InfomonitorHandler> infoMonitor;
        // The leading `::` is needed: inside this class the plain name means the getter
        // `HandMenuHandler`, which hides the global type.
        Engine::Ref<::HandMenuHandler> handMenuHandler;
        Engine::Ref<Utils::CaptureScreenShot> captureScreenShot;
        Engine::Ref<Presenters::InteractionPresenter> interactionPresenter;
        Engine::Ref<Modules::NetworkModuleProviderFactory> networkModuleProviderFactory;
    };
    // The default argument lets the component be created before the managers exist, to be wired
    // afterwards.
    explicit SceneSingletonReferences(Setup setup = {}) : _setup(std::move(setup)) {}

    /// For the scene's builder, which fills it in as it goes.
    Setup& Wiring() { return _setup; }

    Engine::Ref<Testing::TestController> TestController() const { return _setup.testController; }
    Engine::Ref<Presenters::AnatomyPresenter> AnatomyPresenter() const { return _setup.anatomyPresenter; }
    Engine::Ref<Presenters::UiPresenter> UiPresenter() const { return _setup.uiPresenter; }
    Engine::Ref<Testing::TestManager> TestManager() const { return _setup.testManager; }
    Engine::Ref<Utils::AudioHandler> AudioHandler() const { return _setup.audioHandler; }
    Engine::Ref<Utils::AudioContainer> AudioContainer() const { return _setup.audioContainer; }
    // The getter is named after the type, while its field is called `infoMonitor`.
    Engine::Ref<Utils::InfomonitorHandler> InfomonitorHandler() const { return _setup.infoMonitor; }
    Engine::Ref<::HandMenuHandler> HandMenuHandler() const { return _setup.handMenuHandler; }
    Engine::Ref<Utils::CaptureScreenShot> CaptureScreenShot() const { return _setup.captureScreenShot; }
    Engine::Ref<Presenters::InteractionPresenter> InteractionPresenter() const { return _setup.interactionPresenter; }
    Engine::Ref<Modules::NetworkModuleProviderFactory> NetworkModuleProviderFactory() const {
        return _setup.networkModuleProviderFactory;
    }

private:
    // Stays writable for the component's whole life through `Wiring`, and the getters read it at
    // the time of the call.
    Setup _setup;
};
