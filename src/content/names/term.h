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

/// The languages that a description is written in: English, then those of `TermLanguage` but Latin, in its places.
enum class TextLanguage { English, Slovak, Czech, German, Spanish };
inline constexpr std::size_t TextLanguageCount = 5;

/// Indexed by `TextLanguage`; paragraphs are separated by the two characters backslash and n.
using Descriptions = std::array<std::string, TextLanguageCount>;

/// A row of a `TermTable`.
struct Term {
    /// Indexed by `TermLanguage`.
    std::array<Wording, TermLanguageCount> wordings;
    Descriptions descriptions;
};

} // namespace Content
