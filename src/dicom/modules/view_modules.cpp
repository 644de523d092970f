/*
 * Applies view settings directly to a volume's rendering and remembers them for each volume. The
 * window, colouring and quality setters check the volume with `Required`, change the picture and
 * only then write their `VolumeTable`, so a throw on the way leaves the record as it was. Windows
 * are stored as shares of a range that depends on the colouring mode, so a change of mode converts
 * them through `WindowRange` and `WindowOf`. Placement has no table and lives in the scene node
 * itself. A reset runs the other modules in a fixed order.
 */
#include "dicom/modules/view_modules.h"

#include "engine/core/log.h"

using namespace Engine;

namespace Dicom::Modules {
namespace {

std::map<QualityMode, int> StepsByMode(const std::vector<QualityModuleSettings::QualitySetting>& settings) {
    std::map<QualityMode, int> steps;
    for (const auto& setting : settings)
        if (!steps.emplace(setting.mode, setting.steps).second)
            throw std::invalid_argument(fmt::format("The quality mode {} is listed twice", int(setting.mode)));
    return steps;
}

// Goes from shares to values by `from`, then back to shares by `to`. A window of 0.25 to 0.5 over
// 0..4000 shows the values 1000 to 2000; over 500..1500 these are the shares 0.5 and 1.5, and the
// upper one is cut to 1.
WindowingData Remap(WindowingData window, Vec2 from, Vec2 to) {
    const WindowingData moved = WindowOf(from.x + Vec2(window.min, window.max) * (from.y - from.x), to);
    return {std::max(moved.min, 0.f), std::min(moved.max, 1.f)};
}

} // namespace

Vec2 WindowRange(const Views::IDicomVrInstance& volume, ColoringMode mode) {
    return mode == ColoringMode::Color ? Vec2(HounsfieldMin, HounsfieldMax)
                                       : volume.VolumeRenderedObject().Dataset().ValueRange();
}

WindowingData WindowOf(Vec2 values, Vec2 range) {
    // A range of one value has no width to divide by.
    if (range.x == range.y) return WholeWindow;
    const Vec2 shares = (values - range.x) / (range.y - range.x);
    return {shares.x, shares.y};
}

Task<> FocusModule::SetFocusedObject(VolumeRef volume, CancellationToken) {
    // The old volume loses the focus before the new one gains it, so focusing the same volume
    // again leaves it focused.
    if (_focused) _focused->SetFocused(false);
    if (volume) volume->SetFocused(true);
    _focused = std::move(volume);
    return {};
}

std::optional<WindowingData> WindowingModule::GetWindowingData(const VolumeRef& volume) const {
    return _windowingData.Get(volume);
}

Task<> WindowingModule::SetWindowingData(VolumeRef volume, std::optional<WindowingData> window, CancellationToken) {
    auto& rendered = Required(volume).VolumeRenderedObject();
    if (window) rendered.SetVisibilityWindow(window->min, window->max);
    _windowingData.Set(volume, window);
    return {};
}

ColoringMode ColoringModule::GetColoringMode(const VolumeRef& volume) const {
    return _coloringData.Get(volume).value_or(ColoringMode::Greyscale);
}

Task<> ColoringModule::SetColoringMode(VolumeRef volume, std::optional<ColoringMode> mode, CancellationToken) {
    auto& rendered = Required(volume).VolumeRenderedObject();
    if (mode) rendered.SetColoringMode(*mode);
    _coloringData.Set(volume, mode);
    return {};
}

ColoringMode WindowingColoringModule::GetColoringMode(const VolumeRef& volume) const {
    return _baseColoringModule->GetColoringMode(volume);
}

Task<> WindowingColoringModule::SetColoringMode(VolumeRef volume, std::optional<ColoringMode> mode,
                                                CancellationToken token) {
    // Must be taken before the mode changes, as the stored window is in shares of the old mode's
    // range.
    const Vec2 from = WindowRange(Required(volume), GetColoringMode(volume));
    co_await _baseColoringModule->SetColoringMode(volume, mode, token);
    // Asks the module for the mode instead of using `mode`, which is empty on a reset and then
    // means the module's default.
    const Vec2 to = WindowRange(*volume, GetColoringMode(volume));
    const auto window = _windowingModule->GetWindowingData(volume);
    co_await _windowingModule->SetWindowingData(volume, window ? Remap(*window, from, to) : WholeWindow, token);
}

QualityModule::QualityModule(const QualityModuleSettings& settings)
    : _desktopQualitySettings(StepsByMode(settings.desktopQualitySettings)),
      _mobileQualitySettings(StepsByMode(settings.mobileQualitySettings)) {}

QualityMode QualityModule::GetQualityMode(const VolumeRef& volume) const {
    return _qualityData.Get(volume).value_or(QualityMode::Medium);
}

Task<> QualityModule::SetQualityMode(VolumeRef volume, std::optional<QualityMode> mode, bool mobilePlatform,
                                     CancellationToken) {
    auto& rendered = Required(volume).VolumeRenderedObject();
    if (mode) {
        Log::Info("Mobile platform: {}", mobilePlatform);
        // `at` throws `std::out_of_range` for a mode that the platform's list lacks, before the
        // new mode is recorded.
        rendered.SetQualitySetting((mobilePlatform ? _mobileQualitySettings : _desktopQualitySettings).at(*mode));
    }
    _qualityData.Set(volume, mode);
    return {};
}

auto ScenePlacementModule::AllScenePlacementData() const -> std::vector<std::pair<VolumeRef, Placement>> {
    std::vector<std::pair<VolumeRef, Placement>> all;
    for (const VolumeRef& volume : _dicomSceneManager->GetAllInstances())
        all.emplace_back(volume, GetScenePlacementData(volume));
    return all;
}

ScenePlacementModule::Placement ScenePlacementModule::GetScenePlacementData(const VolumeRef& volume) const {
    return Placement::Of(Required(volume).Transform());
}

void ScenePlacementModule::SetScenePlacementData(const VolumeRef& volume, const Placement& placement) {
    placement.ApplyTo(Required(volume).Transform());
}

Task<> DicomResetModule::ResetModulesForObject(VolumeRef volume, CancellationToken token) {
    const auto focus = _moduleProvider.GetModule<IFocusModule>();
    // Another volume's focus is left alone.
    if (focus->FocusedObject() == volume) co_await focus->SetFocusedObject({}, token);
    co_await _moduleProvider.GetModule<ISliceModule>()->SetSliceEnabled(volume, {}, token);
    // The window has to go before the colouring. `WindowingColoringModule` then finds none to
    // convert and shows `WholeWindow`; in the other order it would convert the old window and
    // leave it in the picture.
    co_await _moduleProvider.GetModule<IWindowingModule>()->SetWindowingData(volume, {}, token);
    co_await _moduleProvider.GetModule<IColoringModule>()->SetColoringMode(volume, {}, token);
}

} // namespace Dicom::Modules
