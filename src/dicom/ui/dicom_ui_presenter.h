#pragma once

#include "dicom/modules/view_module_interfaces.h"
#include "engine/reactive/subject.h"
#include "vr_ui/widgets/toggles/value_toggle_group.h"

// clang-format off
namespace Engine::Ui { class RangeSlider; class Text; }
namespace Modules { class NetworkModuleProviderFactory; }
namespace Utilities { class RangeSliderValueDisplay; }
namespace Views::UI { class InteractiveMenuButton; class InteractiveMenuToggle; }
// clang-format on

/// The control panel of the volume that has the focus. It keeps no state: each frame it shows what the single player's
/// modules say, and it sends each change but the quality through the modules that a room shares.
class DicomUiPresenter final : public Engine::Component {
public:
    using Button = Engine::Ref<Views::UI::InteractiveMenuButton>;
    using Toggle = Engine::Ref<Views::UI::InteractiveMenuToggle>;
    struct Setup {
        Engine::Ref<Modules::NetworkModuleProviderFactory> networkModuleProviderFactory;
        /// Everything else is on it. It is not this component's node.
        Engine::Ref<Engine::Node> dicomSettingsPanel;
        /// They hold the presets and the colouring toggles, which only a CT has.
        Engine::Ref<Engine::Node> systemRangePanel, colorSpaceParent;
        Engine::Ref<Engine::Ui::Text> labelName, labelType;
        Engine::Ref<Engine::Ui::RangeSlider> windowingSlider; ///< From 0 to 1.
        Engine::Ref<Utilities::RangeSliderValueDisplay> rangeSliderValueDisplay;
        Button lungButton, heartButton, boneButton, removeObjectButton;
        Toggle sliceAxial, rgbColorSpaceToggle, grayScaleColorSpaceToggle;
        Toggle lowQualityToggle, mediumQualityToggle, highQualityToggle;
        bool mobilePlatform = false;
    };
    explicit DicomUiPresenter(Setup setup);

private:
    using ColoringMode = Dicom::Modules::ColoringMode;
    using QualityMode = Dicom::Modules::QualityMode;

    void OnFirstFrame() override;
    void BindCommands();
    void BindReadBack();
    /// Runs `command` on the focused volume for each value of the stream that finds one.
    template <class T, class Command>
    void OnFocused(const Engine::Observable<T>& stream, Command command);

    template <class Module>
    Module& Local() const;
    /// Makes the change that `change` asks of the room's `Module`; where the room shares no scans, says so instead.
    template <class Module, class Change>
    void Share(Change change);
    Engine::Task<> Send(Engine::Task<> change);
    void Refuse();
    /// Puts the panel back to how the focused volume is, after a change that was not made.
    void ShowFocusedState();
    Dicom::VolumeRef FocusedDicomVrInstance() const;
    Dicom::Modules::WindowingData FocusedWindow() const;
    void ShowWindow(Dicom::Modules::WindowingData window);
    /// What the slider's ends stand for.
    Engine::Vec2 WindowRange() const;

    Engine::Task<> Remove(Dicom::VolumeRef volume);
    void OnFocusedDicomVrInstanceChanged(const Dicom::VolumeRef& volume);

    Setup _setup;
    UI::Utilities::ValueToggleGroup<ColoringMode> _coloringModeToggleGroup;
    UI::Utilities::ValueToggleGroup<QualityMode> _qualityModeToggleGroup;
    Engine::CancellationSource _disposeCancellationTokenSource;
};
