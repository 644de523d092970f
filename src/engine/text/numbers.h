#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace Engine {

/// The whole text as one number, the same in every locale: a minus sign may lead, and nothing may follow. `base` is for
/// integers, as in `ParseNumber<std::uint32_t>(text, 16)`.
template <class Number, class... Base>
std::optional<Number> ParseNumber(std::string_view text, Base... base) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

} // namespace Engine
