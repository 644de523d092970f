#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace Content {

/// The languages that a term is translated into, in the order of the tables' gender letters.
enum class TermLanguage { Latin, Slovak, Czech, German, Spanish };
inline constexpr std::size_t TermLanguageCount = 5;

/// A term in one language, without a side.
struct Wording {
    static constexpr char UnknownGender = '-';

    std::string text;
    /// What "left" and "right" agree with: m, f or n, in capitals for the plural.
    char gender = UnknownGender;
};

/// A row of a `TermTable`.
struct Term {
    /// Indexed by `TermLanguage`.
    std::array<Wording, TermLanguageCount> wordings;
    std::string description;
};

} // namespace Content
