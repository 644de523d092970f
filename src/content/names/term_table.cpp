/*
 * Gathers terms from files into one map and looks up English names in it. Reading and lookup both
 * pass names through `KeyOf`, so variant spellings meet in one key. Everything is merged with
 * `FillBlanks`, which keeps the text already there: a file read earlier wins over a later one, and
 * a direct row wins over a name put together from a series or from a part and its whole. A lookup
 * works on copies and leaves the map as it was.
 */
#include "content/names/term_table.h"

#include "content/names/words.h"

#include <fmt/format.h>

#include <algorithm>

namespace Content {
namespace {

// In the order of `TermLanguage`: a column's position here is its index in `Term::wordings`, and,
// for all but Latin, in `Term::descriptions`.
constexpr std::array<std::string_view, TermLanguageCount> LanguageColumns = {"latin", "sk", "cz", "de", "es"};
// The ordinal at index i stands for the number i + 1, and `Numerals` must keep the same order.
constexpr std::array<std::string_view, 12> Ordinals = {"first",   "second", "third", "fourth", "fifth",    "sixth",
                                                       "seventh", "eighth", "ninth", "tenth",  "eleventh", "twelfth"};
constexpr std::array<std::string_view, 12> Numerals = {"I",   "II",   "III", "IV", "V",  "VI",
                                                       "VII", "VIII", "IX",  "X",  "XI", "XII"};

std::string DescriptionColumn(std::string_view language) {
    return fmt::format("description_{}", language);
}

/// Sources differ in hyphens and in a few habits of spelling.
std::string KeyOf(std::string_view english) {
    // Lower case comes first, because the opening and the spellings below are matched in lower
    // case.
    std::string key = Words::Lower(english);
    std::erase(key, '-');
    if (key.starts_with("set of ")) key.erase(0, std::string_view("set of ").size());
    // "Caecum" becomes "cecum", and "upper secondary canine tooth" becomes "upper canine tooth".
    // The spaces around "secondary" limit that rule to a whole word inside the name.
    constexpr std::pair<std::string_view, std::string_view> Spellings[] = {
        {"oesoph", "esoph"}, {"coeliac", "celiac"}, {"caec", "cec"}, {"disk", "disc"}, {" secondary ", " "}};
    for (const auto& [from, to] : Spellings) Words::ReplaceAll(key, from, to);
    return key;
}

std::vector<std::string> LinesOf(const Engine::Path& file) {
    std::string text = Engine::ReadText(file);
    // A carriage return would otherwise stay in the last cell of a line, and a byte order mark
    // would keep the first heading from being equal to "english".
    std::erase(text, '\r');
    if (constexpr std::string_view Mark = "\xEF\xBB\xBF"; text.starts_with(Mark)) text.erase(0, Mark.size());
    return Words::Split(text, '\n');
}

/// Returns what is wrong with the cell, if anything.
std::optional<std::string> ReadCell(Term& term, std::string_view column, const std::string& cell) {
    if (const auto language = std::ranges::find(LanguageColumns, column); language != LanguageColumns.end()) {
        term.wordings[language - LanguageColumns.begin()].text = cell;
    } else if (column == "description") {
        term.descriptions[std::size_t(TextLanguage::English)] = cell;
    } else if (const auto translated = std::ranges::find_if(
                   LanguageColumns, [&](std::string_view language) { return column == DescriptionColumn(language); });
               translated != LanguageColumns.begin() && translated != LanguageColumns.end()) {
        // A description's languages but English are in the places of the names' but Latin.
        term.descriptions[translated - LanguageColumns.begin()] = cell;
    } else if (column == "genders") {
        // One letter for each language in the order of `TermLanguage`, with "-" for unknown. A
        // shorter list leaves the remaining languages unknown.
        if (cell.size() > TermLanguageCount || cell.find_first_not_of("mfnMFN-") != std::string::npos) {
            return fmt::format("\"{}\" is not a list of genders", cell);
        }
        for (std::size_t i = 0; i < cell.size(); ++i) term.wordings[i].gender = cell[i];
    } else {
        // "description_latin" ends here too, since its place among the descriptions is that of
        // English.
        return fmt::format("there is no column \"{}\"", column);
    }
    return std::nullopt;
}

} // namespace

void FillBlanks(Term& term, const Term& other) {
    for (std::size_t i = 0; i < TermLanguageCount; ++i) {
        // Text and gender are copied together, so that a gender stays with the wording it
        // describes. A gender that stood beside an empty text is replaced as well.
        if (term.wordings[i].text.empty()) term.wordings[i] = other.wordings[i];
    }
    for (std::size_t i = 0; i < TextLanguageCount; ++i) {
        if (term.descriptions[i].empty()) term.descriptions[i] = other.descriptions[i];
    }
}

// The first line that is neither empty nor a comment names the columns. An error throws, and the
// rows before it are by then in the map.
void TermTable::ReadTable(const Engine::Path& file) {
    std::vector<std::string> columns;
    int number = 0;
    const auto error = [&](std::string_view problem) {
        return Engine::FileError(file, fmt::format("line {}: {}", number, problem));
    };
    for (const std::string& line : LinesOf(file)) {
        // Counted before any line is skipped, so that an error gives the line's number in the
        // file, from 1.
        ++number;
        if (line.empty() || line.starts_with('#')) continue;
        const auto cells = Words::Split(line, '\t');
        if (columns.empty()) {
            if (cells.front() != "english")
                throw error("the first row must name the columns, beginning with \"english\"");
            columns = cells;
            continue;
        }
        // Fewer cells are accepted, and the missing ones stay blank.
        if (cells.size() > columns.size()) throw error("more cells than columns");
        Term term;
        for (std::size_t i = 1; i < cells.size(); ++i) {
            if (const auto problem = ReadCell(term, columns[i], cells[i])) throw error(*problem);
        }
        // The first cell may hold several names divided by "|", and each gets its own copy of the
        // term. A name that is already known only has its blanks filled.
        for (const std::string& synonym : Words::Split(cells.front(), '|')) FillBlanks(_terms[KeyOf(synonym)], term);
    }
}

// Reads rows divided by semicolons, at fixed positions and without headings. Rows with fewer than
// four cells are passed over without an error.
void TermTable::ReadTermList(const Engine::Path& file) {
    constexpr std::size_t English = 0, Latin = 1, Spanish = 3;
    for (std::string& line : LinesOf(file)) {
        // Brackets mark a structure that not everybody has.
        std::erase_if(line, [](char letter) { return letter == '"' || letter == '(' || letter == ')'; });
        const auto cells = Words::Split(line, ';');
        if (cells.size() <= Spanish) continue;
        Term term;
        // The result can be ignored: both column names are in `LanguageColumns`, and such cells
        // are taken as they are.
        ReadCell(term, "latin", cells[Latin]);
        ReadCell(term, "es", cells[Spanish]);
        FillBlanks(_terms[KeyOf(cells[English])], term);
    }
}

std::optional<Term> TermTable::Find(std::string_view english) const {
    const std::string key = KeyOf(english);
    std::optional<Term> term;
    // The order is the precedence: each later result only fills what the earlier ones left blank,
    // language by language.
    for (const auto& found : {FindRow(key), FindInSeries(key), FindCompound(key)}) {
        if (found) FillBlanks(term ? *term : term.emplace(), *found);
    }
    return term;
}

std::optional<Term> TermTable::FindRow(const std::string& key) const {
    std::vector<std::string> spellings = {key};
    for (const std::string suffix : {" muscle", " bone", " tooth"}) {
        // A kind at the end of the name is optional: "deltoid muscle" is also sought as "deltoid",
        // and "deltoid" as "deltoid muscle". The key itself stands first, so its own row wins.
        spellings.push_back(key.ends_with(suffix) ? key.substr(0, key.size() - suffix.size()) : key + suffix);
    }
    std::optional<Term> term;
    for (const std::string& spelling : spellings) {
        if (const auto row = _terms.find(spelling); row != _terms.end())
            FillBlanks(term ? *term : term.emplace(), row->second);
    }
    return term;
}

// One row serves a whole series: "third lumbar vertebra" is sought as "{n} lumbar vertebra", and
// then "{n}" becomes "3" and "{r}" becomes "III" in its wordings.
std::optional<Term> TermTable::FindInSeries(const std::string& key) const {
    for (std::size_t i = 0; i < Ordinals.size(); ++i) {
        const auto at = key.find(fmt::format("{} ", Ordinals[i]));
        if (at == std::string::npos) continue;
        auto term = FindRow(std::string(key).replace(at, Ordinals[i].size(), "{n}"));
        // Without a row for this ordinal, the later ordinals are still tried.
        if (!term) continue;
        const std::string number = std::to_string(i + 1);
        for (Wording& wording : term->wordings) {
            Words::ReplaceAll(wording.text, "{n}", number);
            Words::ReplaceAll(wording.text, "{r}", Numerals[i]);
        }
        // English spells the ordinal out; a translation has the numeral, as in "{n}." or "{n}.ª".
        Words::ReplaceAll(term->descriptions[std::size_t(TextLanguage::English)], "{n}", Ordinals[i]);
        // The English text has no "{n}" left by now, so it keeps the word while the translations
        // get the number.
        for (std::string& description : term->descriptions) {
            Words::ReplaceAll(description, "{n}", number);
            Words::ReplaceAll(description, "{r}", Numerals[i]);
        }
        return term;
    }
    return std::nullopt;
}

// Splits at the first " of ": "long head of biceps brachii" needs a row "long head of" and a row
// "of biceps brachii", the latter with its wordings in the genitive.
std::optional<Term> TermTable::FindCompound(const std::string& key) const {
    constexpr std::string_view Of = " of ";
    const auto at = key.find(Of);
    if (at == std::string::npos) return std::nullopt;
    const std::string wholeName = key.substr(at + Of.size());
    auto term = FindRow(key.substr(0, at) + " of");
    auto whole = FindRow("of " + wholeName);
    // The whole may itself be one of a series, as in "base of third metatarsal", found through "of
    // {n} metatarsal".
    if (!whole) whole = FindInSeries("of " + wholeName);
    if (!term || !whole) return std::nullopt;

    for (std::size_t i = 0; i < TermLanguageCount; ++i) {
        Wording& wording = term->wordings[i];
        const Wording& genitive = whole->wordings[i];
        // A language that lacks either half gets no name, so that half a translation is not taken
        // for a whole one.
        wording.text = wording.text.empty() || genitive.text.empty() ? "" : wording.text + " " + genitive.text;
        // A side after the compound agrees with the whole, so the gender given with the genitive
        // replaces the part's.
        if (genitive.gender != Wording::UnknownGender) wording.gender = genitive.gender;
    }
    // A head of a muscle is best explained by the muscle.
    if (const auto row = FindRow(wholeName))
        for (std::size_t i = 0; i < TextLanguageCount; ++i)
            if (term->descriptions[i].empty()) term->descriptions[i] = row->descriptions[i];
    return term;
}

} // namespace Content
