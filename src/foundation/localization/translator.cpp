/*
 * Looks texts up by normalized key and fills in their glyph tags and numbered arguments. SetTables
 * stores the rows and builds the English dictionary, then LoadLocalizedText builds the one for the
 * present language; the lookups go through FindText, which tries the present language before
 * English. Until a language with some text is loaded, GetValue gives nothing, even where English
 * has the text. Refresh and Export work on the objects that show the texts.
 */
#include "foundation/localization/translator.h"

#include "engine/core/log.h"
#include "engine/tasks/waits.h"
#include "engine/text/unicode.h"
#include "foundation/application/error_log.h"
#include "foundation/common/number_text.h"

using namespace Engine;

namespace Localization {
namespace {

using Tarvik::Common::Numbers::ParseNumber;

/// In the order of their sprite numbers.
constexpr std::array<std::string_view, 22> GlyphNames{
    "SelectText", "StartText", "MoveLogo", "VitaSelect", "VitaStart", "SonyT", "Circle", "Cross",
    "Square",     "Triangle",  "L1",       "R1",         "L2",        "R2",    "PSLogo", "PSSelect",
    "PSStart",    "Options",   "DPAD2",    "DPAD",       "StickL",    "StickR"};

/// Offers what stands between each `open` and the next `close` to `replace`, which may decline.
std::string ReplaceEnclosed(std::string_view text, char open, char close,
                            const std::function<std::optional<std::string>(std::string_view)>& replace) {
    std::string result;
    // When `replace` declines, only the opening character is copied and the scan goes on right
    // behind it, so an inner pair still gets its turn: in "{x{0}}" the name "x{0" is declined,
    // then "{0}" is replaced. What was put in is not scanned again.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t end = text[at] == open ? text.find(close, at) : text.npos;
        const auto replacement = end == text.npos ? std::nullopt : replace(text.substr(at + 1, end - at - 1));
        if (replacement) {
            result += *replacement;
            at = end;
        } else {
            result += text[at];
        }
    }
    return result;
}

} // namespace

std::string Translator::GetValue(std::string_view key, const Arguments& args) const {
    if (!Initialized() || key.empty()) return {};
    const std::string id = NormalizeKey(key);
    const std::string* text = FindText(id);
    if (!text) return {};
    // Sprites come before arguments, so angle brackets inside an argument are not taken for glyph
    // names. Texts without either opening character skip both passes.
    return text->find_first_of("<{") == text->npos ? *text : ReplaceVars(id, ReplaceSprites(*text), args);
}

// The key is not normalized here, so it must already have the form of the stored id.
std::string Translator::GetRawValue(const std::string& key) const {
    const std::string* text = FindText(key);
    return text ? *text : "";
}

std::string Translator::GetOneLine(std::string_view key) const {
    std::string text = GetValue(key);
    // Hyphenated breaks go first: "Con-\ntrols" becomes "Controls", where the plain rule alone
    // would give "Con- trols". Neither replacement contains a line break, so the search comes to
    // an end.
    for (const auto [broken, joined] : {std::pair("-\n", ""), std::pair("\n", " ")})
        for (std::size_t at; (at = text.find(broken)) != std::string::npos;)
            text.replace(at, std::string_view(broken).size(), joined);
    return text;
}

std::vector<std::string> Translator::Synonyms(const std::string& key) const {
    std::vector<std::string> synonyms;
    // The synonyms are a text of their own, under the key with "syn" appended, separated by bars.
    // "a||b" gives a and b, as empty parts are skipped; the last part ends at the size of the
    // text, and the step past it ends the loop.
    const std::string* text = FindText(NormalizeKey(key + "syn"));
    for (std::size_t at = 0; text && at <= text->size();) {
        const std::size_t bar = std::min(text->find('|', at), text->size());
        if (bar > at) synonyms.push_back(text->substr(at, bar - at));
        at = bar + 1;
    }
    return synonyms;
}

bool Translator::HasValue(std::string_view key) const {
    if (Initialized()) return FindText(NormalizeKey(key));
    Log::Warning("Localization manager wasnt initialized yet.");
    return false;
}

// The pointer leads into one of the dictionaries, so it must not be kept across a call that
// rebuilds them.
const std::string* Translator::FindText(const std::string& id) const {
    for (const Dictionary* texts : {&_localizedText, &_localizedTextDefault})
        if (const auto found = texts->find(id); found != texts->end()) return &found->second;
    return nullptr;
}

void Translator::LoadLocalizedText(LocalizationLanguage lang) {
    // The dictionary is complete before either member changes, so a throw leaves text and language
    // matching each other.
    _localizedText = LoadLocalizedTextStatic(_ui, _content, lang);
    _language = lang;
}

Translator::Dictionary Translator::LoadLocalizedTextStatic(const OsmiraTranslations& ui,
                                                           const OsmiraTranslations& content,
                                                           LocalizationLanguage lang) {
    if (ui.dataArray.empty() && content.dataArray.empty()) Log::Warning("Localization database not present");
    Dictionary texts;
    texts.reserve(ui.dataArray.size() + content.dataArray.size());
    for (const OsmiraTranslations* table : {&ui, &content})
        for (const OsmiraTranslationsData& row : table->dataArray)
            if (!Unicode::IsBlank(row.Text(lang))) texts.try_emplace(row.id, row.Text(lang));
    return texts;
}

// The dictionary of the present language is not rebuilt here; it keeps the old texts until
// LoadLocalizedText runs.
void Translator::SetTables(OsmiraTranslations ui, OsmiraTranslations content) {
    _ui = std::move(ui);
    _content = std::move(content);
    _localizedTextDefault = LoadLocalizedTextStatic(_ui, _content, LocalizationLanguage::EN);

    _supportedLanguages.clear();
    // Without content rows there is no first row to ask, and the list stays empty.
    if (_content.dataArray.empty()) return;
    for (const LocalizationLanguage language : AllLanguages)
        if (!Unicode::IsBlank(_content.dataArray.front().Text(language))) _supportedLanguages.push_back(language);
}

// For example, "Label_Loading" becomes "labelloading".
std::string Translator::NormalizeKey(std::string_view key) {
    std::string id(key);
    std::erase_if(id, [](char c) { return std::string_view("_.,/' ").find(c) != std::string_view::npos; });
    return Unicode::ToLower(id);
}

std::string Translator::ReplaceSprites(std::string_view text) {
    return ReplaceEnclosed(text, '<', '>', [](std::string_view name) {
        const auto glyph = std::ranges::find(GlyphNames, name);
        // A listed name gives its position, so <Cross> becomes <sprite=7>; other names are tried
        // as a number. What is neither stays as it was, with a warning.
        const auto number = glyph != GlyphNames.end() ? int(glyph - GlyphNames.begin()) : ParseNumber<int>(name);
        if (!number) Log::Warning("Sprite id not found for: {}", name);
        return number ? fmt::format("<sprite={0}>", *number) : fmt::format("<{}>", name);
    });
}

std::string Translator::ReplaceVars(std::string_view key, std::string_view text, const Arguments& args) {
    return ReplaceEnclosed(text, '{', '}', [&](std::string_view digits) -> std::optional<std::string> {
        // Declining leaves the braces in the text, so "{}" and "{name}" are shown as written.
        if (digits.empty() || digits.find_first_not_of("0123456789") != digits.npos) return std::nullopt;
        const auto index = ParseNumber<std::size_t>(digits);
        if (index && *index < args.size()) return args[*index];
        Log::Warning("No arg supplied for var {0} in key {1}.", digits, key);
        // A missing argument leaves a gap: "{0} of {1}" with the single argument "5" gives "5 of
        // ".
        return "";
    });
}

Task<> Translator::Refresh(const Object&, std::function<LocalizedObjects()> collect) {
    co_await NextFrame();
    int count = 0;
    for (const Ref<ILocalized>& object : collect()) {
        // The objects are collected once, and some may be gone after the waits between them, hence
        // the test.
        if (object) Log::Guarded("UpdateText", [&] { object->UpdateText(); });
        // Waits after the 1st, 11th, 21st object and so on; empty references count too.
        if (count++ % 10 == 0) co_await NextFrame();
    }
    co_await NextFrame();
}

void Translator::Export(const LocalizedObjects& objects) {
    std::vector<std::string> lines;
    for (const Ref<ILocalized>& object : objects) {
        for (const LocalizationItem& item : object->GetData()) {
            const std::string line = fmt::format("{} : {} : {}", item.order, item.key, item.value);
            Log::Info("{}", line);
            lines.push_back(line);
        }
    }
    AnatomyExtensions::DumpErrorLog(lines, "Localization.txt");
}

} // namespace Localization
