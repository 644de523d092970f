#pragma once

#include "engine/text/font.h"

namespace Engine {

/// Where something sits in a larger box.
enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The same as fractions of the box, from (0, 0) at the bottom left to (1, 1) at the top right.
inline Vec2 Fractions(Align align) {
    const int column = int(align) % 3, row = int(align) / 3;
    return {float(column) / 2, 1 - float(row) / 2};
}

/// What becomes of a text that is too large for its box.
enum class TextOverflow {
    Spill,    ///< It reaches beyond the box.
    Ellipsis, ///< It is cut, and ends in "…".
    Pages,    ///< It goes on on further pages.
};

struct TextStyle {
    float size = 24; ///< The height of an em, in the box's units.
    bool bold = false;
    Align align = Align::Left;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Spill;
    /// If above 0, the text first shrinks as far as this size to fit its box without breaking a word.
    float minSize = 0;
    float lineSpacing = 1;
    bool rich = true; ///< See `ParseRichText`.

    bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
    Glyph glyph;
    Vec2 pen; ///< On the baseline.
    float size = 0;
    float advance = 0;
    std::optional<Color> color;
    int page = 1;
};

/// A text set into a box. It needs fonts, but no graphics.
struct TextLayout {
    /// One for each character that is not cut off, blanks included.
    std::vector<PlacedGlyph> glyphs;
    /// Around the lines of the first page.
    Rect bounds;
    int lineCount = 0;
    int pageCount = 1;
    /// False if the text spills, is cut or has a word broken.
    bool fits = true;
};

TextLayout LayOutText(std::string_view text, const TextStyle& style, Rect box);

/// The size that the text takes at its full size, wrapped at `width` if the style wraps and a width is given.
Vec2 MeasureText(std::string_view text, const TextStyle& style, std::optional<float> width = {});

} // namespace Engine
