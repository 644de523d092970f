/*
 * Ties the AR controls to the switcher in both directions. The toggles and the slider pass on
 * mode, orientation, placement and scale, while the switcher's application mode and placing state
 * decide which objects are shown and which controls can be used. OnCreate binds it all and does
 * nothing without a switcher; other controls that are not set are passed over. The handler of the
 * size slider is looked up when first needed and kept in the setup.
 */
#include "mobile_ui/tools/ar_controls_binding.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "vr_ui/widgets/motion/ui_animation_handler.h"
#include "vr_ui/widgets/screen/ui_button_toggle.h"

using namespace Engine;

namespace Mobile::Presenters {
namespace {

using ARState = ARSwitcher::ARState;

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// The comparison relies on Scanning being the lowest and NotInAR the highest of the four states.
// Each method that takes a state calls this before it changes anything.
void Check(ARState state) {
    if (int(state) < int(ARState::Scanning) || int(state) > int(ARState::NotInAR))
        throw std::out_of_range(fmt::format("state: {} is no placing state", int(state)));
}

} // namespace

void ArControlsBinding::OnCreate() {
    const Ref<ARSwitcher> switcher = _setup.arSwitcher;
    if (!switcher) return;
    if (_setup.arCompatibilityCheck) switcher->SetArCheckObject(_setup.arCompatibilityCheck);
    // The first value is skipped, so only the ones after it switch the mode.
    if (const Ref<UiButtonToggle> ar = _setup.arToggle)
        ar->OnValueChangedAsObservable()
            .Skip(1)
            .Subscribe([switcher](bool on) { switcher->ChangeARMode(on); })
            .AddTo(Disposable());
    switcher->ApplicationMode().Subscribe([this](AppMode mode) { SwitchUIMode(mode); }).AddTo(Disposable());
    switcher->ApplicationMode()
        .Subscribe([this] {
            // Each mode starts standing, at full size.
            if (_setup.orientationToggle) _setup.orientationToggle->SetState(false);
            if (_setup.arScaleSlider) _setup.arScaleSlider->SetValue(1);
        })
        .AddTo(Disposable());
    if (const Ref<UiButtonToggle> orientation = _setup.orientationToggle)
        orientation->OnValueChangedAsObservable()
            .Skip(1)
            .Subscribe([switcher](bool horizontal) { switcher->SetContentPosition(horizontal); })
            .AddTo(Disposable());
    // Here the first value is not skipped, unlike with the two toggles above, and each value
    // reaches the switcher only after PlacementDelay.
    if (const Ref<UiButtonToggle> place = _setup.arPlaceButton)
        place->OnValueChangedAsObservable()
            .Delay(PlacementDelay)
            .Subscribe([switcher](bool on) { switcher->EnableARContentPlacement(on); })
            .AddTo(Disposable());
    if (const Ref<Ui::Slider> slider = _setup.arScaleSlider) {
        // Passed on once by hand, so that the scale agrees with the slider before anyone moves it.
        switcher->ScaleSystems(slider->Value());
        slider->ValueChanged()
            .Subscribe([switcher](float value) { switcher->ScaleSystems(value); })
            .AddTo(Disposable());
    }
    // Both hints start hidden; the subscription to the state at the end of this method then shows
    // the one that fits.
    SetPopupVisibility(false);
    // The size slider comes with a placed body only.
    if (switcher->CurrentArState() != ARState::Placed) {
        // A handler given in the setup wins; otherwise the one on the slider's own node is taken.
        // ChangeArUiBasedOnState looks again if none was found here.
        if (!_setup.sliderAnimationHandler && _setup.arScaleSlider)
            _setup.sliderAnimationHandler = _setup.arScaleSlider->GetNode().Get<UiAnimationHandler>();
        if (_setup.sliderAnimationHandler) _setup.sliderAnimationHandler->SetElementVisibility(false);
    }
    switcher->ArStateObservable()
        .Subscribe([this](ARState state) {
            // The first of the three to check the state, so one out of range throws before a hint
            // or control has changed.
            ChangePopUps(state);
            ChangeArUiBasedOnState(state);
            SetMainUiStateBasedOnArState(state);
        })
        .AddTo(Disposable());
}

void ArControlsBinding::SwitchUIMode(AppMode mode) {
    for (const Ref<Node>& node : _setup.normalModeObjects) Show(node, mode == AppMode::Normal);
    // Runs second, so a node that is in both lists ends up as this list says. A mode that is
    // neither Normal nor AR would hide both groups.
    for (const Ref<Node>& node : _setup.arModeObjects) Show(node, mode == AppMode::AR);
    if (_setup.systemToggle) _setup.systemToggle->SetIsOn(false);
}

void ArControlsBinding::SetPopupVisibility(bool visible) {
    Show(_setup.scanPopUpObject, visible);
    Show(_setup.placePopUpObject, visible);
}

void ArControlsBinding::ChangePopUps(ARState state) {
    Check(state);
    // At most one of the hints is visible; Placed and NotInAR hide both.
    Show(_setup.scanPopUpObject, state == ARState::Scanning);
    Show(_setup.placePopUpObject, state == ARState::WaitingForPlacement);
}

void ArControlsBinding::ChangeArUiBasedOnState(ARState state) {
    Check(state);
    if (!_setup.sliderAnimationHandler && _setup.arScaleSlider)
        _setup.sliderAnimationHandler = _setup.arScaleSlider->GetNode().Get<UiAnimationHandler>();
    const Ref<UiButtonToggle> place = _setup.arPlaceButton;
    const Ref<UiButtonToggle> orientation = _setup.orientationToggle;
    const Ref<UiAnimationHandler> slider = _setup.sliderAnimationHandler;
    // On the way from Scanning through WaitingForPlacement to Placed, the first locks the place
    // and orientation toggles, the second leaves them locked, and the last frees them and brings
    // in the size slider.
    switch (state) {
    case ARState::Scanning:
        if (place) place->SetInteractable(false);
        if (orientation) orientation->SetInteractable(false);
        break;
    case ARState::WaitingForPlacement:
        // Switched on by code, while the lock that Scanning put on the toggle stays.
        if (place) place->SetState(true);
        break;
    case ARState::Placed:
        if (place) {
            place->SetInteractable(true);
            // The body stands now, so the toggle goes back to off, ready to be pressed for placing
            // it anew.
            place->SetState(false);
        }
        if (orientation) orientation->SetInteractable(true);
        if (slider) slider->SetElementVisibility(true);
        break;
    case ARState::NotInAR:
        if (slider) slider->SetElementVisibility(false);
        break;
    }
}

void ArControlsBinding::SetMainUiStateBasedOnArState(ARState state) {
    Check(state);
    // Waiting changes nothing here: keys that were locked during Scanning stay locked until Placed
    // or NotInAR frees them.
    if (state == ARState::WaitingForPlacement) return;
    const bool usable = state != ARState::Scanning;
    if (_setup.systemToggle) _setup.systemToggle->SetInteractable(usable);
    if (_setup.settingsToggle) _setup.settingsToggle->SetInteractable(usable);
    if (_setup.openSearch) _setup.openSearch->SetInteractable(usable);
}

} // namespace Mobile::Presenters
