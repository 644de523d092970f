/*
 * Converts between UTF-8 and code points with ICU's macros; Length and Substring decode the whole
 * text, so their cost grows with its size.
 */
#include "engine/text/utf8.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace Engine::Utf8 {

std::u32string Decode(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::u32string characters;
    characters.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        UChar32 character = 0;
        // Moves at past one character or one malformed sequence, so the loop always advances.
        U8_NEXT_OR_FFFD(bytes, at, text.size(), character);
        characters += char32_t(character);
    }
    return characters;
}

std::string Encode(char32_t character) {
    // The unsafe macro below checks nothing, so values that UTF-8 cannot hold are replaced first.
    if (character > 0x10FFFF || U_IS_SURROGATE(character)) character = 0xFFFD;
    std::uint8_t bytes[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, character);
    return {bytes, bytes + length};
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (char32_t character : characters) text += Encode(character);
    return text;
}

std::size_t Length(std::string_view text) {
    return Decode(text).size();
}

std::string Substring(std::string_view text, std::size_t first, std::size_t count) {
    const std::u32string characters = Decode(text);
    // substr throws if first lies beyond the end.
    return first < characters.size() ? Encode(characters.substr(first, count)) : std::string();
}

// Drops continuation bytes and then the lead byte: é is C3 A9, so A9 goes in the loop and C3 after
// it.
void PopBack(std::string& text) {
    while (!text.empty() && U8_IS_TRAIL(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

} // namespace Engine::Utf8
