#pragma once

#include "engine/text/numbers.h"

/// Numbers written as text, read the same in every locale.
namespace Tarvik::Common::Numbers {

inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

constexpr std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(WhiteSpace);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(WhiteSpace) + 1 - first);
}

/// The whole text as one number. White space around it and a leading sign are allowed.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    return Engine::ParseNumber<Number>(text);
}

} // namespace Tarvik::Common::Numbers
