#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// All text is UTF-8, and a character is a code point. Safe on any thread.
namespace Engine::Utf8 {

/// Each malformed sequence becomes U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
std::string Encode(char32_t character);

/// The number of characters.
std::size_t Length(std::string_view text);
/// Up to `count` characters from the character `first` on; empty beyond the end.
std::string Substring(std::string_view text, std::size_t first, std::size_t count = std::string::npos);
/// Removes the last character, if there is one.
void PopBack(std::string& text);

} // namespace Engine::Utf8
