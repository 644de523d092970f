/*
 * Turns an English structure name into its names, genders and descriptions in the other languages.
 * The constructor fills two tables, and look-ups only read them afterwards. Find asks both through
 * Translate, lets our own tables win, and composes a Latin name when neither has one. ComposeLatin
 * calls Find for the parts of a name, so the two recurse into each other.
 */
#include "content/names/terminology.h"

#include "content/names/latin.h"
#include "content/names/sides.h"
#include "content/names/words.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cctype>
#include <set>

namespace Content {
namespace {

/// A row for the name as it stands ("Left ventricle") comes before the side-less one.
Term Translate(const TermTable& table, std::string_view english) {
    Term term = table.Find(english).value_or(Term{});
    const auto name = SplitSide(english);
    // Tried even when the sided name has its own row, because that row may leave languages blank
    // that the bare name can fill. An empty wording splits into no pieces, so it stays empty
    // instead of turning into a lone side word.
    if (auto bare = name ? table.Find(name->bare) : std::nullopt) {
        // Each of a translation's names, which `|` separates, takes the side.
        for (std::size_t i = 0; i < TermLanguageCount; ++i) {
            std::vector<std::string> sided;
            for (std::string& each : Words::Split(bare->wordings[i].text, '|'))
                sided.push_back(
                    WithSide({std::move(each), bare->wordings[i].gender}, static_cast<TermLanguage>(i), *name));
            bare->wordings[i].text = fmt::format("{}", fmt::join(sided, "|"));
        }
        FillBlanks(term, *bare);
    }
    return term;
}

} // namespace

Terminology::Terminology(const Engine::Path& termsFolder, const std::optional<Engine::Path>& termList) {
    // Sorted, because the first row for a term rules and a build must not depend on the file system's order.
    std::set<Engine::Path> tables;
    // A folder that cannot be opened sets the error and gives an empty loop, so the check below
    // reports it as a FileError.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(termsFolder, error)) {
        if (entry.path().extension() == ".tsv") tables.insert(entry.path());
    }
    if (error) throw Engine::FileError(termsFolder, error.message());
    for (const Engine::Path& table : tables) _own.ReadTable(table);
    if (termList) _published.ReadTermList(*termList);
}

StructureWords Terminology::Find(std::string_view englishName) const {
    // Our own tables go first as a whole: even their side-less row outranks a published row for
    // the full sided name.
    Term term = Translate(_own, englishName);
    FillBlanks(term, Translate(_published, englishName));
    if (std::string& latin = term.wordings[std::size_t(TermLanguage::Latin)].text; latin.empty())
        latin = ComposeLatin(englishName);

    std::string english(englishName);
    if (!english.empty())
        english.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(english.front())));
    // A translation's first name is the one shown; the others that textbooks use follow it.
    std::array<std::string, TextLanguageCount> synonyms;
    // Cuts at the first bar: "a|b|c" shows "a" and leaves "b|c" as synonyms, except in Latin,
    // where the rest is dropped. It fills `synonyms` on the way, so these may be moved out only
    // after `words` is built.
    const auto in = [&](TermLanguage language) {
        const std::string& text = term.wordings[static_cast<std::size_t>(language)].text;
        const std::size_t bar = text.find('|');
        if (bar != std::string::npos && language != TermLanguage::Latin)
            synonyms[std::size_t(language)] = text.substr(bar + 1);
        return text.substr(0, bar);
    };
    StructureWords words{.english = english,
                         .latin = in(TermLanguage::Latin),
                         .slovak = in(TermLanguage::Slovak),
                         .czech = in(TermLanguage::Czech),
                         .german = in(TermLanguage::German),
                         .spanish = in(TermLanguage::Spanish),
                         .descriptions = term.descriptions};
    words.synonyms = std::move(synonyms);
    for (std::size_t i = 0; i < TermLanguageCount; ++i) words.genders[i] = term.wordings[i].gender;
    return words;
}

// Compose may ask `find` only for parts of the name, since asking for the same name again would
// recurse without end.
std::string Terminology::ComposeLatin(std::string_view englishName) const {
    const auto find = [this](std::string_view part) { return Find(part).latin; };
    const auto sided = SplitSide(englishName);
    if (!sided) return Latin::Compose(Words::Lower(englishName), find);
    const std::string bare = Latin::Compose(sided->bare, find);
    return WithSide({.text = bare}, TermLanguage::Latin, *sided);
}

} // namespace Content
