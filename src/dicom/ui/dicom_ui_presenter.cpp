#include "dicom/ui/dicom_ui_presenter.h"

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "dicom/modules/view_modules.h"
#include "engine/ui/ui.h"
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
constexpr Seconds RemovalTimeOut = 2s;

std::shared_ptr<UI::Utilities::IToggle> Wrap(const DicomUiPresenter::Toggle& toggle) {
    return std::make_shared<VR::Views::UI::InteractiveMenuToggleToggle>(toggle);
}

} // namespace

DicomUiPresenter::DicomUiPresenter(Setup setup)
    : _setup(std::move(setup)),
      _coloringModeToggleGroup({{ColoringMode::Color, Wrap(_setup.rgbColorSpaceToggle)},
                                {ColoringMode::Greyscale, Wrap(_setup.grayScaleColorSpaceToggle)}}),
      _qualityModeToggleGroup({{QualityMode::Low, Wrap(_setup.lowQualityToggle)},
                               {QualityMode::Medium, Wrap(_setup.mediumQualityToggle)},
                               {QualityMode::High, Wrap(_setup.highQualityToggle)}}) {}

template <class Module>
Module& DicomUiPresenter::Local() const {
    return *_setup.networkModuleProviderFactory->ModuleProvider().GetModule<Module>();
}

template <class Module>
Module& DicomUiPresenter::Shared() const {
    const auto module = _setup.networkModuleProviderFactory->NetworkModuleProvider().GetModule<Module>();
    if (!module) throw std::runtime_error("The room does not share scans");
    return *module;
}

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
            Shared<IWindowingModule>().SetWindowingData(volume, WindowOf(values, WindowRange()), token);
        });
    }
    OnFocused(_setup.windowingSlider->ValueChanged(), [this, token](VolumeRef volume, Ui::ValueRange window) {
        Shared<IWindowingModule>().SetVisibilityWindow(volume, window.low, window.high, token);
    });
    OnFocused(_setup.removeObjectButton->OnClickAsObservable(), [this](VolumeRef volume, Unit) { Remove(volume); });
    // At once, since a moment later the ray may have given the focus to another volume.
    OnFocused(_setup.sliceAxial->OnValueChangedAsObservableInstant(),
              [this, token](VolumeRef volume, bool on) { Shared<ISliceModule>().SetSliceEnabled(volume, on, token); });
    OnFocused(_coloringModeToggleGroup.ValueChanged(), [this, token](VolumeRef volume, ColoringMode mode) {
        Shared<IColoringModule>().SetColoringMode(volume, mode, token);
    });
    OnFocused(_qualityModeToggleGroup.ValueChanged(), [this, token](VolumeRef volume, QualityMode mode) {
        Local<IQualityModule>().SetQualityMode(volume, mode, _setup.mobilePlatform, token);
    });
}

void DicomUiPresenter::BindReadBack() {
    const auto follow = [this](auto read, auto show) { Watch(*this, read).Subscribe(show).AddTo(Disposable()); };
    follow([this] { return FocusedDicomVrInstance(); },
           [this](const VolumeRef& volume) { OnFocusedDicomVrInstanceChanged(volume); });
    follow(
        [this] { return Local<IWindowingModule>().GetWindowingData(FocusedDicomVrInstance()).value_or(WholeWindow); },
        [this](WindowingData window) { _setup.windowingSlider->SetValues({window.min, window.max}, Ui::Notify::No); });
    follow([this] { return WindowRange(); },
           [this](Vec2 range) { _setup.rangeSliderValueDisplay->SetDisplayValueRange(range); });
    follow([this] { return Local<ISliceModule>().GetSliceEnabled(FocusedDicomVrInstance()); },
           [this](bool on) { _setup.sliceAxial->SetClicked(on, false); });
    follow([this] { return Local<IColoringModule>().GetColoringMode(FocusedDicomVrInstance()); },
           [this](ColoringMode mode) { _coloringModeToggleGroup.SetValueWithoutNotify(mode); });
    follow([this] { return Local<IQualityModule>().GetQualityMode(FocusedDicomVrInstance()); },
           [this](QualityMode mode) { _qualityModeToggleGroup.SetValueWithoutNotify(mode); });
}

Task<> DicomUiPresenter::Remove(VolumeRef volume) {
    CancellationSource timeOut;
    timeOut.CancelAfter(RemovalTimeOut);
    co_await Shared<IResetModule>().ResetModulesForObject(volume, timeOut.Token());
    co_await Shared<Dicom::Scene::IDicomSceneManager>().RemoveAndDestroyInstance(volume->InstanceId(), timeOut.Token());
}

void DicomUiPresenter::OnFocusedDicomVrInstanceChanged(const VolumeRef& volume) {
    _setup.dicomSettingsPanel->SetActive(bool(volume));
    if (!volume) return;
    const VolumeRendering::VolumeDataset& dataset = volume->VolumeRenderedObject().Dataset();
    _setup.labelName->SetText(dataset.Name());
    _setup.labelType->SetText(dataset.Modality());
    _setup.colorSpaceParent->SetActive(dataset.IsCt());
    _setup.systemRangePanel->SetActive(dataset.IsCt());
}
