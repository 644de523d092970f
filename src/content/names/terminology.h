#pragma once

#include "content/names/term_table.h"
#include "engine/core/files.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Content {

/// What a structure is called, with its side. Whatever is not known is empty.
struct StructureWords {
    std::string english;
    std::string latin;
    std::string slovak;
    std::string czech;
    std::string german;
    std::string spanish;
    /// What the translations agree with, by `TermLanguage`, where a table gives it.
    std::array<char, TermLanguageCount> genders{Wording::UnknownGender, Wording::UnknownGender, Wording::UnknownGender,
                                                Wording::UnknownGender, Wording::UnknownGender};
    Descriptions descriptions;
    /// By `TextLanguage`: the other names that textbooks use, separated by `|`; English has none.
    std::array<std::string, TextLanguageCount> synonyms;
};

/// The names and descriptions of the body's structures. A pack build owns one; look-ups are safe on any thread.
class Terminology {
public:
    /// Reads every table in `termsFolder` (assets/body/terms) and, if given, TA2.csv for the Latin and Spanish names
    /// that the tables lack. Throws `Engine::FileError` for a file that cannot be read or a malformed row.
    explicit Terminology(const Engine::Path& termsFolder, const std::optional<Engine::Path>& termList = std::nullopt);

    /// The words for an English name such as "Left femur" or "Proximal phalanx of right thumb", in any letter case.
    StructureWords Find(std::string_view englishName) const;

private:
    /// For a name that no table has, from the Latin of its parts.
    std::string ComposeLatin(std::string_view englishName) const;

    TermTable _own;
    TermTable _published;
};

} // namespace Content
