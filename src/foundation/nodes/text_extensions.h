#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Extensions {

bool ContainsIgnoringCase(std::string_view source, std::string_view value);
/// Applies each (old, new) pair in turn, to every occurrence in the text so far.
std::string ReplaceAll(std::string text, const std::vector<std::pair<std::string_view, std::string_view>>& pairs);

} // namespace Extensions
