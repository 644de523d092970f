#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

/// Case, accents and alphabetical order of UTF-8 text. Safe on any thread, and independent of the user's locale.
namespace Engine::Unicode {

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
/// "Žluťoučký" becomes "Zlutoucky".
std::string RemoveAccents(std::string_view text);
/// Lower case without accents: what a search compares. A precomposed text keeps its number of characters.
std::string Fold(std::string_view text);
/// Whether the text is empty or all white space.
bool IsBlank(std::string_view text);

/// How well a name holds what was searched for, best first: the whole name, a whole word of it, its start, elsewhere.
enum class Match { Whole, Word, Start, Within, None };
/// Both folded. The best place counts, so "heart" is a whole word of "Sweetheart and heart".
Match MatchOf(std::string_view foldedName, std::string_view foldedQuery);
/// The best match among several folded names, such as a structure's own, its Latin and its synonyms.
Match BestMatchOf(std::span<const std::string> foldedNames, std::string_view foldedQuery);

/// The alphabetical order of one language, as a less-than for sorting. Cheap to copy.
class Collator {
public:
    /// A language code such as "cs"; the order common to most languages when empty or unknown.
    explicit Collator(const std::string& language = {});

    /// Negative, zero or positive, as `left` sorts before, with or after `right`.
    int Compare(std::string_view left, std::string_view right) const;
    bool operator()(std::string_view left, std::string_view right) const { return Compare(left, right) < 0; }

private:
    struct Rules;
    std::shared_ptr<const Rules> _rules;
};

} // namespace Engine::Unicode
