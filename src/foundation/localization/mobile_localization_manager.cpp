/*
 * Each language that the stream delivers loads its dictionary first and then refreshes the
 * localized objects, so they read the new texts. The constructor fills the tables before
 * OnRegistered subscribes. A text without a manager or a value keeps what it shows.
 */
#include "foundation/localization/mobile_localization_manager.h"

using namespace Engine;

namespace Mobile::Localization {

LocalizationManager::LocalizationManager(Setup setup) : _language(std::move(setup.language)) {
    // Cuts one leading space, not more, from content cells only. It must come before SetTables,
    // which copies the texts into the English dictionary.
    for (OsmiraTranslationsData& row : setup.content.dataArray)
        for (std::string* text : {&row.eng, &row.sk, &row.cz, &row.de, &row.es})
            if (text->starts_with(' ')) text->erase(0, 1);
    SetTables(std::move(setup.ui), std::move(setup.content));
}

void LocalizationManager::OnRegistered() {
    _language.Subscribe([this](LocalizationLanguage language) { ChangeLanguage(language); }).AddTo(Disposable());
}

std::string LocalizationManager::GetValue(std::string_view, std::string_view key) {
    return Instance()->GetValue(key);
}

Task<> LocalizationManager::ChangeLanguage(LocalizationLanguage lang) {
    LoadLocalizedText(lang);
    co_await Refresh(*this, InLoadedScenes);
}

// Objects in the persistent scene are left out, inactive ones elsewhere are included.
LocalizationManager::LocalizedObjects LocalizationManager::InLoadedScenes() {
    auto objects = FindAll<::Localization::ILocalized>(Inactive::Include);
    std::erase_if(objects, [](const auto& object) {
        return &object.template As<Component>()->GetNode().GetScene() == &World::Current().PersistentScene();
    });
    return objects;
}

void LocalizedText::UpdateText() {
    const auto manager = LocalizationManager::Instance();
    if (manager && manager->HasValue(Key())) Show(manager->GetValue(Key()));
}

} // namespace Mobile::Localization
