#pragma once

#include "foundation/lifetime/disposable_behaviour.h"
#include "foundation/localization/translator.h"

namespace Database {
enum class EducationLevel : std::int32_t;
}

namespace Localization {

/// Translates for the headset edition, in the language of the `SettingsManager`. It lives on the application's node,
/// and its texts are there from its creation.
class LocalizationManager final : public DisposableBehaviour, public Translator {
public:
    struct Setup {
        OsmiraTranslations ui = OsmiraTranslations::Interface();
        /// The names and descriptions of structures. With none, there are only interface texts.
        std::function<OsmiraTranslations(Database::EducationLevel)> content;
    };
    explicit LocalizationManager(Setup setup);
    static Engine::Ref<LocalizationManager> Instance();

    /// Puts the language in force at once, and refreshes every `ILocalized` over the next frames.
    Engine::Task<> ChangeLanguage(LocalizationLanguage lang);
    /// Reads the education level again, and rebuilds everything.
    Engine::Task<bool> InitLocalization();
    /// Running out of time is not an error.
    Engine::Task<> WaitForInitialize(Engine::Seconds timeout);
    OsmiraTranslations GetLocalizationFile(Database::EducationLevel educationLevel) const;
    void ExportLocalization() const;

private:
    void OnCreate() override;
    void LoadTables(OsmiraTranslations ui);

    std::function<OsmiraTranslations(Database::EducationLevel)> _readContent;
};

/// `GetValue` of the manager; empty if there is none.
std::string Translate(std::string_view key, const Translator::Arguments& args = {});

} // namespace Localization
