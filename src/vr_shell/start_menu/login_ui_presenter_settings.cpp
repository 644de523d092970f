/*
 * Binds the settings panel: two volume sliders, and buttons that step through language,
 * environment and movement. Each change is stored in the preferences, and the labels are then
 * drawn anew from the stored or current values by ShowSettings. A volume passes from the slider
 * into a shared reactive property, whose subscriber moves the slider, applies the value and saves
 * it.
 */
#include "engine/scene/world.h"
#include "foundation/audio/audio_handler.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/localization/localized_text.h"
#include "foundation/settings/preference_keys.h"
#include "foundation/settings/settings_manager.h"
#include "vr_shell/environments/scene_environments_asset.h"
#include "vr_shell/start_menu/login_ui_presenter.h"
#include "vr_ui/widgets/sliders/interactive_scroller.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters {
namespace {

using OsmiraSettings::SettingsManager;
using Utils::AudioHandler;
namespace Keys = OsmiraSettings::PreferenceKeys;

bool UsesLocomotion() {
    // With nothing stored the default of 1 means locomotion; 0 means teleport.
    return Prefs().GetInt(Keys::MovementType, 1) > 0;
}

void Store(const char* key, int value) {
    Prefs().SetInt(key, value);
    Prefs().Save();
}

void ShowTranslated(const Ref<Ui::Text>& label, std::string key) {
    if (label) label->GetNode().GetOrAdd<Localization::LocalizedText>().UpdateText(std::move(key));
}

} // namespace

void LoginUiPresenter::BindSettings() {
    BindVolume(_setup.musicSlider, SettingsManager::MusicVolume(), Keys::MusicVolume, 0.2s,
               AudioHandler::SetMusicVolume);
    BindVolume(_setup.soundSlider, SettingsManager::SoundVolume(), Keys::SoundVolume, 0.1s,
               AudioHandler::SetSoundVolume);
    if (_setup.musicSlider) AudioHandler::PlayBackgroundMusic();

    OnClick(_setup.languageButton, [this] { CycleLanguage(); });
    OnClick(_setup.enviromentButton, [this] { CycleEnvironment(); });
    OnClick(_setup.movementButton, [this] { CycleMovement(); });
    ShowSettings();
}

void LoginUiPresenter::BindVolume(const Ref<Views::UI::InteractiveScroller>& slider, ReactiveProperty<float>& volume,
                                  const char* key, Seconds throttle, void (*apply)(float)) {
    if (!slider) return;
    // A stored 1.4 becomes 1, and a missing key leaves the property's present value, clamped
    // likewise.
    volume.SetValue(Clamp01(Prefs().GetFloat(key, volume.Value())));
    volume
        .Subscribe([slider, key, apply](float value) {
            // Set without notifying, or the slider would send the value back into the property
            // that it came from.
            if (slider) slider->SetValueWithoutNotify(value);
            apply(value);
            Prefs().SetFloat(key, value);
            Prefs().Save();
        })
        .AddTo(Disposable());
    // Throttled because each value that gets through is written to the preferences. The property
    // is captured by reference and must outlive this subscription.
    slider->OnValueChangedAsObservable()
        .Throttle(throttle)
        .Subscribe([&volume](float value) { volume.SetValue(value); })
        .AddTo(Disposable());
}

void LoginUiPresenter::CycleLanguage() {
    const auto& languages = Localization::LocalizationManager::Instance()->SupportedLanguages();
    if (languages.empty()) return;
    const auto present = std::size_t(std::ranges::find(languages, SettingsManager::Language()) - languages.begin());
    // Wraps round: of three languages, index 2 is followed by (2 + 1) % 3 = 0.
    const auto next = languages[(present + 1) % languages.size()];
    SettingsManager::SetLanguage(next);
    Store(Keys::Language, int(next));
    ShowSettings();
}

void LoginUiPresenter::CycleMovement() {
    Store(Keys::MovementType, UsesLocomotion() ? 0 : 1);
    ShowSettings();
}

Task<> LoginUiPresenter::CycleEnvironment() {
    using namespace Utilities::SceneEnvironmentAssetExtensions;
    // The scenes are swapped while the view is dark.
    co_await FadeOut();
    const auto next = Views::EnvironmentType((int(Views::StoredEnvironmentType()) + 1) % Views::EnvironmentTypeCount);
    // Stored before ShowSettings, which reads the stored type for its label.
    Views::StoreEnvironmentType(next);
    ShowSettings();
    if (const auto environments = _setup.sceneEnvironmentsAsset) {
        UnloadAdditiveScenes(*environments);
        if (const auto load = LoadSceneAdditive(*environments, next)) co_await *load;
    }
    // The user may have started single-user mode during the load, and fading in would then undo
    // its fade-out.
    if (!_leaving) FadeIn();
}

void LoginUiPresenter::ShowSettings() const {
    if (_setup.languageName) _setup.languageName->SetText(ToString(SettingsManager::Language()));
    ShowTranslated(_setup.enviromentName, "Environment_" + ToString(Views::StoredEnvironmentType()));
    ShowTranslated(_setup.movementName, UsesLocomotion() ? "Movement_Locomotion" : "Movement_Teleport");
}

} // namespace Presenters
