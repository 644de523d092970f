#pragma once

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace Engine::Ui {
class Canvas;
class Graphic;
} // namespace Engine::Ui

namespace Mobile {
class UISpawnerController;
}

namespace Mobile::UI {

/// The cover of the phone's and tablet's screen from start-up until the interface is built and the body is loaded, in
/// either order; then it fades away and switches its canvas off for good. It also asks for the orientation of the
/// device's kind. It sits on its own canvas's node.
class LoadingScreen final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Canvas> canvas;
        /// Each is white and takes its colours from its picture or its markup, since the cover comes by tweening
        /// them to opaque white.
        Engine::Ref<Engine::Ui::Graphic> backgroundImage, text;
        /// A picture, and the maker's logo, each in as many graphics as it is drawn with.
        std::vector<Engine::Ref<Engine::Ui::Graphic>> render, logo;
        /// Of the fade-out; the fade-in takes half.
        Engine::Seconds animationTime{0.5};
        Engine::Ref<UISpawnerController> uiSpawnerController;
        Engine::Ref<::Modules::NetworkModuleProviderFactory> moduleProvider;
    };
    explicit LoadingScreen(Setup setup) : _setup(std::move(setup)) {}

    void ShowLoadingScreen(Engine::Seconds animationTime);
    void HideLoadingScreen(Engine::Seconds animationTime);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnUiInitialized();
    bool ModelLoaded() const;
    void FadeOut();
    std::vector<Engine::Ref<Engine::Ui::Graphic>> Graphics() const;

    Setup _setup;
    Engine::Tween _sequence;
    bool _uiInitialized = false, _loadingCompleted = false;
};

} // namespace Mobile::UI
