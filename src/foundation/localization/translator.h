#pragma once

#include "engine/core/object.h"
#include "engine/tasks/task.h"
#include "foundation/localization/localized.h"
#include "foundation/localization/osmira_translations.h"

namespace Localization {

/// The texts of the present language and of English, and the lookups in them: what the managers of the two editions
/// have in common.
class Translator {
public:
    using LocalizationLanguage = Localization::LocalizationLanguage;
    using Dictionary = std::unordered_map<std::string, std::string>;
    using Arguments = std::vector<std::string>;

    /// Whether the present language has any text.
    bool Initialized() const { return !_localizedText.empty(); }
    /// In the order of the enumeration.
    const std::vector<LocalizationLanguage>& SupportedLanguages() const { return _supportedLanguages; }

    /// The text in the present language, else in English, else empty; with glyph tags and {0}, {1}... filled in.
    std::string GetValue(std::string_view key, const Arguments& args = {}) const;
    /// The stored text of exactly this id.
    std::string GetRawValue(const std::string& key) const;
    /// The text as `GetValue` gives it, on one line: joined where a key's caption breaks it.
    std::string GetOneLine(std::string_view key) const;
    bool HasValue(std::string_view key) const;
    /// The other names of a structure's text id, which the search finds too; perhaps none.
    std::vector<std::string> Synonyms(const std::string& key) const;
    /// Throws `std::out_of_range` for a language without a column, and then keeps the present one.
    void LoadLocalizedText(LocalizationLanguage lang);
    /// The present language.
    LocalizationLanguage Language() const { return _language; }

    /// For each id the first text that is not blank, interface rows before content rows.
    static Dictionary LoadLocalizedTextStatic(const OsmiraTranslations& ui, const OsmiraTranslations& content,
                                              LocalizationLanguage lang);
    /// Lower case, without underscores, full stops, commas, slashes, apostrophes and spaces.
    static std::string NormalizeKey(std::string_view key);
    /// Turns a controller button's name in angle brackets, such as <Cross>, into its sprite tag.
    static std::string ReplaceSprites(std::string_view text);
    static std::string ReplaceVars(std::string_view key, std::string_view text, const Arguments& args);

protected:
    using LocalizedObjects = std::vector<Engine::Ref<ILocalized>>;
    ~Translator() = default;

    /// Rebuilds the English texts and the list of languages.
    void SetTables(OsmiraTranslations ui, OsmiraTranslations content);
    const OsmiraTranslations& UiTable() const { return _ui; }
    /// From the next frame on and ten a frame, so that a large scene does not stall. It ends with `owner`.
    static Engine::Task<> Refresh(const Engine::Object& owner, std::function<LocalizedObjects()> collect);
    /// Writes the key and text of each to the log, and to Logs/Localization.txt in the user's data folder.
    static void Export(const LocalizedObjects& objects);

private:
    const std::string* FindText(const std::string& id) const;

    OsmiraTranslations _ui, _content;
    Dictionary _localizedText, _localizedTextDefault;
    std::vector<LocalizationLanguage> _supportedLanguages;
    LocalizationLanguage _language = LocalizationLanguage::EN;
};

} // namespace Localization
