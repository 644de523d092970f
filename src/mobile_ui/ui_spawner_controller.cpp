/*
 * The first frame only chooses the layout; after SpawnDelay the matching template builds the
 * interface, whose presenter is initialised before readiness is announced.
 */
#include "mobile_ui/ui_spawner_controller.h"

#include "engine/core/log.h"
#include "engine/reactive/frame_streams.h"
#include "foundation/services/device_type_identifier.h"
#include "mobile/input/input_handler.h"

using namespace Engine;

namespace Mobile {

void UISpawnerController::OnFirstFrame() {
    // Once: turning the device later keeps the layout.
    _uiMode = DeviceTypeIdentifier::IsDeviceATablet() ? Presenters::UiMode::Tablet : Presenters::UiMode::Phone;
    Timer(SpawnDelay).Subscribe([this] { SpawnUI(); }).AddTo(Disposable());
}

void UISpawnerController::SpawnUI() {
    const UiTemplate& build = _uiMode == Presenters::UiMode::Tablet ? _setup.tabletUITemplate : _setup.phoneUITemplate;
    Node& root = build(GetNode().GetScene());
    const auto presenter = root.Get<Presenters::IMobileUiPresenter>();
    // UiPresenter() then stays null and UiInitialized() stays silent.
    if (!presenter) return Log::Error("The screen interface has no presenter");
    _uiPresenter = &*presenter;
    // The last two fields take addresses obtained from the input handler, so it must be set by now
    // and outlive the presenter's use of them.
    _uiPresenter->Init({.moduleProvider = _setup.moduleProvider,
                        .cameraSetup = _setup.cameraSetup,
                        .uiMode = _uiMode,
                        .arSwitcher = _setup.arSwitcher,
                        .uiSettings = _setup.uiSettings,
                        .inputSettings = &_setup.inputHandler->Settings(),
                        .functionStack = &_setup.inputHandler->FunctionStack()});
    if (_setup.arSwitcher) _setup.arSwitcher->SetUiPresenter(root.Get<IInfomonitorPresenter>());
    // Comes last, so that a handler finds UiPresenter() set and already initialised.
    _uiInitialized.OnNext();
}

} // namespace Mobile
