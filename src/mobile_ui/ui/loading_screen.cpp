/*
 * Fades a cover in at start and out once both the interface and the model are ready. The interface
 * reports through an event, whereas the model is polled, so either may come last. Both fades share
 * one sequence handle, and starting one kills the other.
 */
#include "mobile_ui/ui/loading_screen.h"

#include "anatomy_data/modules/model_loader_module.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/graphic.h"
#include "foundation/services/device_type_identifier.h"
#include "mobile/models/mobile_anatomy_model.h"
#include "mobile_ui/ui_spawner_controller.h"

using namespace Engine;

namespace Mobile::UI {

void LoadingScreen::OnCreate() {
    DeviceTypeIdentifier::SetDeviceOrientation(DeviceTypeIdentifier::IsDeviceATablet());
}

void LoadingScreen::OnFirstFrame() {
    // Half of the fade-out's time: 0.25 s with the default of 0.5 s.
    ShowLoadingScreen(_setup.animationTime * 0.5);
    _setup.uiSpawnerController->UiInitialized().Subscribe([this] { OnUiInitialized(); }).AddTo(Disposable());
}

void LoadingScreen::OnUiInitialized() {
    _uiInitialized = true;
    if (ModelLoaded()) FadeOut();
}

void LoadingScreen::OnFrame() {
    // Handles a model that finishes after the interface; the completed flag keeps the fade from
    // restarting every frame.
    if (_uiInitialized && !_loadingCompleted && ModelLoaded()) FadeOut();
}

bool LoadingScreen::ModelLoaded() const {
    const auto loader = _setup.moduleProvider->ModuleProvider()
                            .GetModule<Common::Modules::IModelLoaderModule<Models::MobileAnatomyModel>>();
    // A loader module that is not there yet counts as not loaded, so the cover stays.
    return loader && loader->ModelLoaded();
}

void LoadingScreen::FadeOut() {
    _loadingCompleted = true;
    HideLoadingScreen(_setup.animationTime);
}

std::vector<Ref<Ui::Graphic>> LoadingScreen::Graphics() const {
    // A copy, so the additions below leave the setup's own list unchanged.
    std::vector<Ref<Ui::Graphic>> graphics = _setup.render;
    graphics.insert(graphics.end(), _setup.logo.begin(), _setup.logo.end());
    for (const auto& graphic : {_setup.backgroundImage, _setup.text})
        if (graphic) graphics.push_back(graphic);
    return graphics;
}

void LoadingScreen::ShowLoadingScreen(Seconds animationTime) {
    _sequence.Kill();
    Sequence sequence(*this);
    for (const auto& graphic : Graphics()) sequence.Join(TweenColor(*graphic, Colors::White, animationTime));
    _sequence = sequence;
}

void LoadingScreen::HideLoadingScreen(Seconds animationTime) {
    _sequence.Kill();
    Sequence sequence(*this);
    for (const auto& graphic : Graphics()) sequence.Join(TweenFade(*graphic, 0, animationTime));
    // Runs after all the joined fades, so the canvas is not cut off while still visible.
    sequence.OnComplete([canvas = _setup.canvas] {
        if (canvas) canvas->SetEnabled(false);
    });
    _sequence = sequence;
}

} // namespace Mobile::UI
