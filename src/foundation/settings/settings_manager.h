#pragma once

#include "engine/reactive/subject.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "foundation/localization/language.h"

namespace Database {
enum class EducationLevel : std::int32_t;
}

namespace OsmiraSettings {

/// The user's preferences for this run, on the application's node. It starts from the stored preferences; the start
/// menu writes them back. The static members work on `Instance`, and throw if there is none.
class SettingsManager final : public DisposableBehaviour {
public:
    using LocalizationLanguage = Localization::LocalizationLanguage;
    enum class Environment { Normal, Empty };

    SettingsManager();
    static Engine::Ref<SettingsManager> Instance();

    /// From 0 to 1.
    static Engine::ReactiveProperty<float>& MusicVolume() { return Instance()->_musicVolume; }
    static Engine::ReactiveProperty<float>& SoundVolume() { return Instance()->_soundVolume; }
    static const Engine::ReadOnlyReactiveProperty<LocalizationLanguage>& LanguageProperty() {
        return Instance()->_language;
    }
    static LocalizationLanguage Language() { return LanguageProperty().Value(); }
    static void SetLanguage(LocalizationLanguage language) { Instance()->_language.SetValue(language); }
    static Engine::ReactiveProperty<bool>& LatinNamesProperty() { return Instance()->_latinNames; }
    static int MonitorTitleSize() { return Instance()->_monitorTitleSize; }
    static void SetMonitorTitleSize(int size) { Instance()->_monitorTitleSize = size; }
    /// Which edition of the content is taught. Read from the stored preferences, so it needs no instance.
    static Database::EducationLevel EducationLevel();

    Environment CurrentEnvironment() const { return _currentEnvironment; }
    void SetCurrentEnvironment(Environment environment) { _currentEnvironment = environment; }
    bool IsNormalEnvironment() const { return _currentEnvironment == Environment::Normal; }
    bool TutorialEnabled() const { return _tutorialEnabled; }
    void SetTutorialEnabled(bool enabled) { _tutorialEnabled = enabled; }

private:
    Engine::ReactiveProperty<LocalizationLanguage> _language;
    Engine::ReactiveProperty<float> _musicVolume, _soundVolume;
    Engine::ReactiveProperty<bool> _latinNames;
    Environment _currentEnvironment = Environment::Normal;
    int _monitorTitleSize = 20;
    bool _tutorialEnabled = false;
};

} // namespace OsmiraSettings
