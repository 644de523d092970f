#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "mobile/ar/ar_switcher.h"

namespace Engine::Ui {
class Button;
class Slider;
class Toggle;
} // namespace Engine::Ui
class UiAnimationHandler;
class UiButtonToggle;

namespace Mobile::Presenters {

/// The augmented-reality controls of the phone's and tablet's screen: AR on and off, standing or lying, the place key
/// and the size slider, the pop-ups that ask to scan for a surface and to tap it, and the two sets of interface nodes
/// that the normal view and AR each show. They follow the AR switcher's mode and its placing state. The presenter puts
/// it on the interface's root, which owns the controls.
class ArControlsBinding final : public Engine::Component {
public:
    /// From a change of the place key to the switcher's placing, so that the finger on the key places nothing.
    static constexpr Engine::Seconds PlacementDelay{0.3};
    struct Setup {
        Engine::Ref<ARSwitcher> arSwitcher;
        Engine::Ref<UiButtonToggle> arToggle, orientationToggle, arPlaceButton;
        /// From 0 to 1.
        Engine::Ref<Engine::Ui::Slider> arScaleSlider;
        /// Slides the size slider in and out; the slider's own if not given.
        Engine::Ref<UiAnimationHandler> sliderAnimationHandler;
        Engine::Ref<Engine::Node> scanPopUpObject, placePopUpObject;
        /// Says that this device has not found a surface yet; the switcher shows it.
        Engine::Ref<Engine::Node> arCompatibilityCheck;
        std::vector<Engine::Ref<Engine::Node>> normalModeObjects, arModeObjects;
        /// Locked while the device scans for a surface.
        Engine::Ref<Engine::Ui::Toggle> systemToggle, settingsToggle;
        Engine::Ref<Engine::Ui::Button> openSearch;
    };
    explicit ArControlsBinding(Setup setup) : _setup(std::move(setup)) {}

    void SwitchUIMode(AppMode mode);
    void SetPopupVisibility(bool visible);
    /// Each throws `std::out_of_range` naming "state" for a state outside the four.
    void ChangePopUps(ARSwitcher::ARState state);
    void ChangeArUiBasedOnState(ARSwitcher::ARState state);
    void SetMainUiStateBasedOnArState(ARSwitcher::ARState state);

private:
    void OnCreate() override;

    Setup _setup;
};

} // namespace Mobile::Presenters
