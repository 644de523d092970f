/*
 * Ties one toggle to the sliding info panel, the camera's offset and the two name texts. Changes
 * of the presented item, the swipe panel and the application mode arrive through subscriptions
 * made in Init, while the isolated object is polled each frame. Most of them act by setting the
 * toggle, whose change handler then slides the panel and offsets the camera. An isolated object
 * takes precedence over the presented item until it is released.
 */
#include "mobile_ui/ui/infomonitor_toggle_controller.h"

#include "engine/reactive/frame_streams.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_manager.h"
#include "mobile/ar/ar_switcher.h"
#include "mobile/camera/camera_setup.h"
#include "mobile/input/input_handler.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"
#include "mobile_ui/ui/swipe_panel.h"
#include "vr_ui/widgets/screen/interactive_toggle_2d.h"
using namespace Engine;

namespace Mobile::UI {

void InfomonitorToggleController::Init(std::shared_ptr<IsolateModule> isolateModule, Ref<ARSwitcher> arManager,
                                       Ref<::UI::ICameraSetup> cameraSetup) {
    _isolateModule = std::move(isolateModule);
    _cameraSetup = std::move(cameraSetup);
    _arManager = std::move(arManager);
    if (!_setup.uiPresenter) _setup.uiPresenter = GetNode().GetInParents<Presenters::MobileUiPresenter>();
    Ui::Toggle& toggle = *_setup.toggle;

    // A swipe that closes the panel only turns the toggle off; the toggle's own handler does the
    // rest.
    if (_setup.swipePanel)
        _setup.swipePanel->IsPanelOpenedObservable()
            .Where([](bool opened) { return !opened; })
            .Subscribe([this](bool) { _setup.toggle->SetIsOn(false); })
            .AddTo(_disposable);

    auto& presented = _setup.uiPresenter->PresentedItem();
    // While an object is isolated, changes of the presented item are dropped here. Nothing is
    // lost, since OnIsolatedItemChanged reads the current item again when the isolation ends.
    presented.Where([this](const auto&) { return !_isolateModule || !_isolateModule->IsolatedObject(); })
        .Subscribe([this](const Presenters::MobileUiPresenter::Item& item) { OnPresentedItem(item.get()); })
        .AddTo(_disposable);

    const auto shown = [this](bool on) {
        SetInfoMonitorVisibility(on);
        // The lens is offset only in the normal mode; without an ARSwitcher every change counts as
        // normal.
        if (_cameraSetup && (!_arManager || _arManager->CurrentAppMode() == AppMode::Normal))
            _cameraSetup->OffsetCamera(on);
    };
    // Run once by hand, so that panel and lens match the toggle's starting state before its first
    // change.
    shown(toggle.IsOn());
    toggle.ValueChanged().Subscribe(shown).AddTo(_disposable);

    if (_arManager)
        _arManager->ApplicationMode()
            .Skip(1)
            .Subscribe([this](AppMode mode) {
                // Skips four frames and acts on the fifth, as ModeChangeFrames is 5. The mode is
                // captured, so the handler gets the one that started this wait.
                EveryFrame()
                    .Skip(ModeChangeFrames - 1)
                    .First()
                    .Subscribe([this, mode] { OnApplicationMode(mode); })
                    .AddTo(_disposable);
            })
            .AddTo(_disposable);
}

void InfomonitorToggleController::OnPresentedItem(const Views::IPresentable* item) {
    Ui::Toggle& toggle = *_setup.toggle;
    if (!item) {
        toggle.SetInteractable(false);
        if (_setup.interactiveToggle2D) _setup.interactiveToggle2D->SetInteractability(false, 0);
        toggle.SetIsOn(false);
        // Called directly too, so that the panel slides out even if the toggle was already off.
        SetInfoMonitorVisibility(false);
        _setup.mainText->SetText("");
        _setup.subText->SetText("");
        return;
    }
    toggle.SetInteractable(true);
    if (_setup.interactiveToggle2D) _setup.interactiveToggle2D->SetInteractability(true, 0.1f);
    _setup.mainText->SetText(item->Name());
    _setup.subText->SetText(item->NameLat());
    // Only the Center tap mode opens the panel for a new item; otherwise the toggle stays as the
    // user left it.
    if (_setup.uiPresenter->InputSettings().tapMode == TapMode::Center) toggle.SetIsOn(true);
}

void InfomonitorToggleController::OnApplicationMode(AppMode mode) {
    Ui::Toggle& toggle = *_setup.toggle;
    if (mode == AppMode::AR) {
        // Must be read before the toggle is turned off, or ShowInfomonitor would never find the
        // panel to have been open.
        _wasInfoMonitorOpened = toggle.IsOn();
        toggle.SetIsOn(false);
        return;
    }
    // From here on the mode is not AR, and only the camera is adjusted; reopening the panel is
    // left to ShowInfomonitor.
    if (!_cameraSetup) return;
    const auto& item = _setup.uiPresenter->PresentedItem().Value();
    const Ref<Node> transform = item ? item->Transform() : nullptr;
    if (toggle.IsOn()) {
        _cameraSetup->OffsetCamera(true);
        if (item) _cameraSetup->CenterCamera(transform.Get());
    } else {
        // The card closed in augmented reality, where the plain view's lens was not told.
        _cameraSetup->OffsetCameraNoAnimation(false);
        if (item) _cameraSetup->SetRotationPivot(transform.Get());
    }
}

void InfomonitorToggleController::ShowInfomonitor() {
    if (_wasInfoMonitorOpened) _setup.toggle->SetIsOn(true);
}

// The slide starts from the panel's present position, so a reversal halfway continues from there
// instead of jumping to an anchor.
void InfomonitorToggleController::SetInfoMonitorVisibility(bool shown) {
    const Ref<Ui::RectTransform> panel = _setup.infoMonitor;
    const Vec2 end = (shown ? _setup.infoMonitorOnAnchor : _setup.infoMonitorOffAnchor)->AnchoredPosition();
    TweenValue(
        *panel, [panel] { return panel->AnchoredPosition(); }, [panel](Vec2 at) { panel->SetAnchoredPosition(at); },
        end, SlideTime)
        .SetId(Ref<const Object>(*panel));
}

void InfomonitorToggleController::OnFrame() {
    if (!_isolateModule) return;
    const Ref<Modules::Item> isolated = _isolateModule->IsolatedObject();
    // Acts on changes only. The remembered object starts empty, so nothing happens until something
    // is first isolated.
    if (isolated == _lastIsolatedObject) return;
    _lastIsolatedObject = isolated;
    OnIsolatedItemChanged(isolated);
}

void InfomonitorToggleController::OnIsolatedItemChanged(const Ref<Modules::Item>& item) {
    Ui::Toggle& toggle = *_setup.toggle;
    if (item) {
        toggle.SetIsOn(true);
        if (_setup.interactiveToggle2D) _setup.interactiveToggle2D->SetInteractability(false, 0.1f);
        if (_setup.swipePanel) _setup.swipePanel->IsolateModeActive = true;
        toggle.SetInteractable(false);
        _setup.mainText->SetText(Localization::Translate(item->StringId()));
        _setup.subText->SetText(item->ItemData().LatinName);
        return;
    }
    // After isolation the state is rebuilt from the item presented now, which may differ from the
    // one before: with none, the toggle goes off and both texts are emptied.
    const auto& presented = _setup.uiPresenter->PresentedItem().Value();
    if (_setup.interactiveToggle2D) _setup.interactiveToggle2D->SetInteractability(bool(presented), 0);
    if (_setup.swipePanel) _setup.swipePanel->IsolateModeActive = false;
    toggle.SetInteractable(true);
    toggle.SetIsOn(bool(presented));
    _setup.mainText->SetText(presented ? presented->Name() : "");
    _setup.subText->SetText(presented ? presented->NameLat() : "");
}

} // namespace Mobile::UI
