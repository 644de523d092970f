#pragma once

#include "engine/text/font.h"

#include <string>

namespace Engine {

/// A character of a text with the tags around it applied.
struct StyledCharacter {
    char32_t character = 0;
    bool bold = false;
    float size = 0;
    std::optional<Color> color;
    Glyph icon; ///< Shown in place of the character, if set.
};

/// Reads `<b>`, `<size=24>`, `<size=120%>`, `<color=#rrggbb>` (also with alpha, or a basic colour's name) and their
/// closing tags, `<br>`, `<sprite=7>` for a controller button and `<sprite=search>` for a Material icon.
/// Anything else in angle brackets is ordinary text.
std::vector<StyledCharacter> ParseRichText(std::string_view text, float size, bool bold);
/// The same for a text whose tags mean nothing, such as one that the user typed.
std::vector<StyledCharacter> ParsePlainText(std::string_view text, float size, bool bold);

/// What a reader sees of a rich text.
std::string StripRichText(std::string_view text);

} // namespace Engine
