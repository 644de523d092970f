#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The steps from a description as it is stored to what is said.
namespace SpokenText {

/// Resolves \n, \t, \r, \xHH, \uHHHH and the like. Throws `std::invalid_argument` for a malformed one.
std::string Unescape(std::string_view text);
/// Without anything in angle brackets.
std::string WithoutTags(std::string text);
std::vector<std::string> Lines(const std::string& text);
/// With one space for each run of white space, and none at the ends.
std::string SingleSpaced(const std::string& text);

} // namespace SpokenText
