/*
 * Creates and locates the settings component, and fills its properties from the stored
 * preferences.
 */
#include "foundation/settings/settings_manager.h"

#include "foundation/application/osmira_application_controller.h"
#include "foundation/settings/preference_keys.h"

using namespace Engine;

Ref<OsmiraSettings::SettingsManager> OsmiraApplicationController::SettingsManager() {
    return Own<OsmiraSettings::SettingsManager>();
}

namespace OsmiraSettings {

// Volumes are clamped because stored numbers may lie outside the range: 1.7 starts as 1. A volume
// that was never stored starts at full.
SettingsManager::SettingsManager()
    : _language(Localization::LanguageOrEnglish(Prefs().GetInt(PreferenceKeys::Language))),
      _musicVolume(Clamp01(Prefs().GetFloat(PreferenceKeys::MusicVolume, 1))),
      _soundVolume(Clamp01(Prefs().GetFloat(PreferenceKeys::SoundVolume, 1))) {}

Ref<SettingsManager> SettingsManager::Instance() {
    return Located(&OsmiraApplicationController::SettingsManager);
}

Database::EducationLevel SettingsManager::EducationLevel() {
    // Any stored number other than 1 gives level 0, so the cast cannot produce a third level.
    return Database::EducationLevel(Prefs().GetInt(PreferenceKeys::EducationLevel) == 1 ? 1 : 0);
}

} // namespace OsmiraSettings
