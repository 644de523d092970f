/*
 * Joins interface and content texts into one set of tables and keeps them in the language of the
 * settings. The constructor loads the tables; `OnCreate` then subscribes to the language, and each
 * value it receives loads that language and refreshes the components and labels.
 * `InitLocalization` goes through the same loading again, with the education level then in force.
 */
#include "foundation/localization/localization_manager.h"

#include "engine/tasks/waits.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/settings/settings_manager.h"

using namespace Engine;

using OsmiraSettings::SettingsManager;

Ref<Localization::LocalizationManager> OsmiraApplicationController::LocalizationManager() {
    return Own<Localization::LocalizationManager>();
}

namespace Localization {

// `_readContent` has to be set before `LoadTables` runs, which reads the content through it.
LocalizationManager::LocalizationManager(Setup setup) : _readContent(std::move(setup.content)) {
    LoadTables(std::move(setup.ui));
}

Ref<LocalizationManager> LocalizationManager::Instance() {
    return Located(&OsmiraApplicationController::LocalizationManager);
}

void LocalizationManager::OnCreate() {
    SettingsManager::LanguageProperty()
        .Subscribe([this](LocalizationLanguage language) {
            // The task is not awaited. It loads the language before its first `co_await`, so the
            // labels updated next already get the new texts, while the other components follow
            // over later frames.
            ChangeLanguage(language);
            if (const auto labels = Find<ILabelTexts>()) labels->UpdateLabelTexts();
        })
        .AddTo(Disposable());
}

Task<> LocalizationManager::ChangeLanguage(LocalizationLanguage lang) {
    LoadLocalizedText(lang);
    co_await Refresh(*this, [] { return FindAll<ILocalized>(Inactive::Include); });
}

Task<bool> LocalizationManager::InitLocalization() {
    LoadTables(UiTable());
    // Needed even when the language is unchanged, since the tables have just been replaced and the
    // components still show the old texts.
    co_await ChangeLanguage(SettingsManager::Language());
    co_return true;
}

Task<> LocalizationManager::WaitForInitialize(Seconds timeout) {
    // Counted in real time, not game time. The caller is not told whether the texts or the
    // deadline ended the wait, and has to check for itself.
    const Instant end = Time::Now(TimeBase::Real) + timeout;
    co_await WaitUntil([&] { return Initialized() || Time::Now(TimeBase::Real) >= end; });
}

OsmiraTranslations LocalizationManager::GetLocalizationFile(Database::EducationLevel educationLevel) const {
    // Levels other than 0 and 1 throw, even when there is no reader. A valid level without a
    // reader gives empty translations.
    if (int(educationLevel) != 0 && int(educationLevel) != 1) throw std::out_of_range("educationLevel");
    return _readContent ? _readContent(educationLevel) : OsmiraTranslations{};
}

void LocalizationManager::LoadTables(OsmiraTranslations ui) {
    // The menus must be readable even when the content is not.
    OsmiraTranslations content;
    // `content` is assigned only once the read has returned, so a failed read leaves it empty and
    // the interface texts are still set.
    Log::Guarded("Reading the content's texts",
                 [&] { content = GetLocalizationFile(SettingsManager::EducationLevel()); });
    SetTables(std::move(ui), std::move(content));
}

void LocalizationManager::ExportLocalization() const {
    Export(FindAll<ILocalized>(Inactive::Include));
}

std::string Translate(std::string_view key, const Translator::Arguments& args) {
    const auto manager = LocalizationManager::Instance();
    return manager ? manager->GetValue(key, args) : "";
}

} // namespace Localization
