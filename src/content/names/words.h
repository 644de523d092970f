#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Splitting and letter case for the terms, which are UTF-8.
namespace Content::Words {

/// The pieces between separators, empty ones included.
std::vector<std::string> Split(std::string_view text, char separator);
/// Lowers the ASCII letters.
std::string Lower(std::string_view text);
/// Lowers the first letter, accented or not, unless the text opens with a person's name.
std::string LowerInitial(std::string text);
/// Whether a German name opens with its noun, which keeps its capital inside a sentence, rather than with an adjective.
bool OpensWithGermanNoun(std::string_view text);
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

} // namespace Content::Words
