#pragma once

#include "engine/reactive/subject.h"
#include "foundation/lifetime/singleton.h"
#include "foundation/localization/localized_text.h"
#include "foundation/localization/translator.h"

namespace Mobile::Localization {

/// Translates for the phone edition, in the language that its interface has chosen.
class LocalizationManager final : public Singleton<LocalizationManager>, public ::Localization::Translator {
public:
    static constexpr std::string_view UiTableName = "LumivexUI";
    struct Setup {
        OsmiraTranslations ui, content;
        /// Gives the present language at subscription.
        Engine::Observable<LocalizationLanguage> language;
    };
    explicit LocalizationManager(Setup setup);

    using Translator::GetValue;
    /// There is one table, whatever its name.
    static std::string GetValue(std::string_view tableReference, std::string_view key);
    /// Puts the language in force at once, and refreshes the texts of the loaded scenes over the next frames.
    Engine::Task<> ChangeLanguage(LocalizationLanguage lang);
    void ExportLocalization() const { Export(InLoadedScenes()); }

private:
    void OnRegistered() override;
    static LocalizedObjects InLoadedScenes();

    Engine::Observable<LocalizationLanguage> _language;
};

/// Keeps the text on its node translated by the phone's manager. A key without a translation leaves it as it was.
class LocalizedText final : public ::Localization::LocalizedText {
public:
    explicit LocalizedText(std::string key = {}) { SetKey(std::move(key)); }

    using ::Localization::LocalizedText::UpdateText;
    void UpdateText() override;
};

} // namespace Mobile::Localization
