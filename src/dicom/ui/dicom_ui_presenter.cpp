/*
 * Binds the panel's widgets to the scan modules on the first frame, in two directions. Commands go
 * from a widget through `OnFocused`, which finds the volume, and `Share`, which finds the room's
 * module, to `Send`, which waits for the outcome. Quality goes straight to the local module, and a
 * removal has its own path with a time limit. The way back reads the local modules and writes to
 * the widgets.
 */
#include "dicom/ui/dicom_ui_presenter.h"

#include "anatomy/presentation/info_buble_handler.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "dicom/modules/view_modules.h"
#include "dicom/scene/dicom_scene_manager.h"
#include "engine/reactive/frame_streams.h"
#include "engine/ui/ui.h"
#include "foundation/localization/localization_manager.h"
#include "vr_shell/components/range_slider_value_display.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle_toggle.h"

using namespace Engine;
using namespace std::chrono_literals;

using namespace Dicom::Modules;
using Dicom::VolumeRef;

namespace {

// In Hounsfield units.
const Vec2 LungWindow{-900, -200}, HeartWindow{-500, 500}, BoneWindow{200, 500};
// One allowance for the reset and the removal together: a reset that takes 1.5 s leaves the
// removal 0.5 s.
constexpr Seconds RemovalTimeOut = 2s;

std::shared_ptr<UI::Utilities::IToggle> Wrap(const DicomUiPresenter::Toggle& toggle) {
    return std::make_shared<VR::Views::UI::InteractiveMenuToggleToggle>(toggle);
}

} // namespace

// The toggle groups are built from `_setup`, since `setup` has been moved from by then. `_setup`
// must therefore stay declared before them in the class.
DicomUiPresenter::DicomUiPresenter(Setup setup)
    : _setup(std::move(setup)),
      _coloringModeToggleGroup({{ColoringMode::Color, Wrap(_setup.rgbColorSpaceToggle)},
                                {ColoringMode::Greyscale, Wrap(_setup.grayScaleColorSpaceToggle)}}),
      _qualityModeToggleGroup({{QualityMode::Low, Wrap(_setup.lowQualityToggle)},
                               {QualityMode::Medium, Wrap(_setup.mediumQualityToggle)},
                               {QualityMode::High, Wrap(_setup.highQualityToggle)}}) {}

// Dereferences the module unchecked, so the single player's provider must have each one asked for
// here.
template <class Module>
Module& DicomUiPresenter::Local() const {
    return *_setup.networkModuleProviderFactory->ModuleProvider().GetModule<Module>();
}

// `change` is called before this returns, so the callers' lambdas may capture their locals by
// reference. Nobody awaits the task from `Send`, which is why that handles the failures itself.
template <class Module, class Change>
void DicomUiPresenter::Share(Change change) {
    const auto module = _setup.networkModuleProviderFactory->NetworkModuleProvider().GetModule<Module>();
    if (!module) return Refuse();
    Send(change(*module));
}

// A cancellation ends quietly and leaves the widgets as they are, while any other standard
// exception is logged and puts the panel back.
Task<> DicomUiPresenter::Send(Task<> change) {
    try {
        co_await change;
    } catch (const OperationCancelled&) {
    } catch (const std::exception& error) {
        // The room refused it, or did not answer: the volume is as it was, and so is the panel again.
        Log::Warning("A change of the scan was not made: {}", error.what());
        ShowFocusedState();
    }
}

void DicomUiPresenter::Refuse() {
    // A room whose service never answered has no scans to share the change with.
    if (const auto bubble = InfoBubleHandler::Instance())
        bubble->DisplayModalInfoBubble(Localization::Translate("Dicom_NotShared"), 8s);
    ShowFocusedState();
}

// The focus is looked up when a value arrives, not when the command is bound, so one binding
// serves whichever volume has the focus then. With none, the value is dropped.
template <class T, class Command>
void DicomUiPresenter::OnFocused(const Observable<T>& stream, Command command) {
    stream
        .Subscribe([this, command](const T& value) {
            if (const VolumeRef volume = FocusedDicomVrInstance()) command(volume, value);
        })
        .AddTo(Disposable());
}

VolumeRef DicomUiPresenter::FocusedDicomVrInstance() const {
    return Local<IFocusModule>().FocusedObject();
}

// Depends on the colouring mode as well as on the volume, so it can change while the focus stays.
// Without a volume it runs from `HounsfieldMin` to `HounsfieldMax`.
Vec2 DicomUiPresenter::WindowRange() const {
    const VolumeRef volume = FocusedDicomVrInstance();
    if (!volume) return {HounsfieldMin, HounsfieldMax};
    return Dicom::Modules::WindowRange(*volume, Local<IColoringModule>().GetColoringMode(volume));
}

void DicomUiPresenter::OnFirstFrame() {
    BindCommands();
    BindReadBack();
}

void DicomUiPresenter::BindCommands() {
    const CancellationToken token = _disposeCancellationTokenSource.Token();
    for (const auto& [button, values] : {std::pair{_setup.lungButton, LungWindow},
                                         {_setup.heartButton, HeartWindow},
                                         {_setup.boneButton, BoneWindow}}) {
        OnFocused(button->OnClickAsObservable(), [this, values, token](VolumeRef volume, Unit) {
            Share<IWindowingModule>([&](IWindowingModule& module) {
                // The range is read at the click, because the same Hounsfield preset falls on
                // different parts of the slider for different ranges.
                return module.SetWindowingData(volume, WindowOf(values, WindowRange()), token);
            });
        });
    }
    OnFocused(_setup.windowingSlider->ValueChanged(), [this, token](VolumeRef volume, Ui::ValueRange window) {
        Share<IWindowingModule>([&](IWindowingModule& module) {
            return module.SetVisibilityWindow(volume, window.low, window.high, token);
        });
    });
    OnFocused(_setup.removeObjectButton->OnClickAsObservable(), [this](VolumeRef volume, Unit) { Remove(volume); });
    // At once, since a moment later the ray may have given the focus to another volume.
    OnFocused(_setup.sliceAxial->OnValueChangedAsObservableInstant(), [this, token](VolumeRef volume, bool on) {
        Share<ISliceModule>([&](ISliceModule& module) { return module.SetSliceEnabled(volume, on, token); });
    });
    OnFocused(_coloringModeToggleGroup.ValueChanged(), [this, token](VolumeRef volume, ColoringMode mode) {
        Share<IColoringModule>([&](IColoringModule& module) { return module.SetColoringMode(volume, mode, token); });
    });
    OnFocused(_qualityModeToggleGroup.ValueChanged(), [this, token](VolumeRef volume, QualityMode mode) {
        Local<IQualityModule>().SetQualityMode(volume, mode, _setup.mobilePlatform, token);
    });
}

// While nothing has the focus, the readers still run and hand the modules an empty `VolumeRef`,
// which these must accept.
void DicomUiPresenter::BindReadBack() {
    const auto follow = [this](auto read, auto show) { Watch(*this, read).Subscribe(show).AddTo(Disposable()); };
    follow([this] { return FocusedDicomVrInstance(); },
           [this](const VolumeRef& volume) { OnFocusedDicomVrInstanceChanged(volume); });
    follow([this] { return FocusedWindow(); }, [this](WindowingData window) { ShowWindow(window); });
    follow([this] { return WindowRange(); },
           [this](Vec2 range) { _setup.rangeSliderValueDisplay->SetDisplayValueRange(range); });
    follow([this] { return Local<ISliceModule>().GetSliceEnabled(FocusedDicomVrInstance()); },
           [this](bool on) { _setup.sliceAxial->SetClicked(on, false); });
    follow([this] { return Local<IColoringModule>().GetColoringMode(FocusedDicomVrInstance()); },
           [this](ColoringMode mode) { _coloringModeToggleGroup.SetValueWithoutNotify(mode); });
    follow([this] { return Local<IQualityModule>().GetQualityMode(FocusedDicomVrInstance()); },
           [this](QualityMode mode) { _qualityModeToggleGroup.SetValueWithoutNotify(mode); });
}

WindowingData DicomUiPresenter::FocusedWindow() const {
    return Local<IWindowingModule>().GetWindowingData(FocusedDicomVrInstance()).value_or(WholeWindow);
}

// Without notifying, or the value shown would come back through `ValueChanged` and be sent to the
// room as a new change.
void DicomUiPresenter::ShowWindow(WindowingData window) {
    _setup.windowingSlider->SetValues({window.min, window.max}, Ui::Notify::No);
}

// A refused change leaves the modules' values as they were, so the read-back has nothing new to
// show while the widget still has what the user chose. Quality is left out, since it does not go
// through the room.
void DicomUiPresenter::ShowFocusedState() {
    const VolumeRef volume = FocusedDicomVrInstance();
    ShowWindow(FocusedWindow());
    _setup.sliceAxial->SetClicked(Local<ISliceModule>().GetSliceEnabled(volume), false);
    _coloringModeToggleGroup.SetValueWithoutNotify(Local<IColoringModule>().GetColoringMode(volume));
}

// Takes the volume by value, since it is used again after the first wait. Both modules are looked
// up before anything is changed, so a room that lacks either one refuses without a half-done
// reset.
Task<> DicomUiPresenter::Remove(VolumeRef volume) {
    const auto& room = _setup.networkModuleProviderFactory->NetworkModuleProvider();
    const auto reset = room.GetModule<IResetModule>();
    const auto volumes = room.GetModule<Dicom::Scene::IDicomSceneManager>();
    if (!reset || !volumes) co_return Refuse();
    CancellationSource timeOut;
    timeOut.CancelAfter(RemovalTimeOut);
    try {
        // The reset comes first, while the volume is still there, and a failure or time-out in it
        // skips the removal. If the removal alone fails, the reset is not undone.
        co_await reset->ResetModulesForObject(volume, timeOut.Token());
        co_await volumes->RemoveAndDestroyInstance(volume->InstanceId(), timeOut.Token());
    } catch (const OperationCancelled&) {
        Log::Warning("The room did not answer the removal of a scan in time");
    } catch (const std::exception& error) {
        Log::Warning("The scan was not removed: {}", error.what());
    }
}

// Also runs with an empty volume when the focus is lost, which hides the panel; the labels keep
// their old text until the next focus.
void DicomUiPresenter::OnFocusedDicomVrInstanceChanged(const VolumeRef& volume) {
    _setup.dicomSettingsPanel->SetActive(bool(volume));
    if (!volume) return;
    const VolumeRendering::VolumeDataset& dataset = volume->VolumeRenderedObject().Dataset();
    _setup.labelName->SetText(dataset.Name());
    _setup.labelType->SetText(dataset.Modality());
    _setup.colorSpaceParent->SetActive(dataset.IsCt());
    _setup.systemRangePanel->SetActive(dataset.IsCt());
}
