#pragma once

#include "engine/core/files.h"
#include "engine/core/math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

class Font;

/// One shape of one font.
struct Glyph {
    const Font* font = nullptr;
    std::uint32_t index = 0; ///< 0 is the font's sign for a character that it lacks.

    explicit operator bool() const { return font != nullptr; }
    auto operator<=>(const Glyph&) const = default;
};

/// A font file: the measures and outlines of its glyphs, all in ems from the pen's place on the baseline. It knows
/// nothing of pixels; see `GlyphAtlas`. Main thread only.
class Font {
public:
    struct Edge {
        Vec2 from, to;
    };

    /// Throws `FileError` if the file is not a whole, scalable font.
    explicit Font(const Path& path);
    ~Font();

    /// The built-in fonts, which last as long as the process.
    static const Font& Regular();
    static const Font& Bold();
    static const Font& Icons();

    Glyph GlyphOf(char32_t character) const;
    /// The one glyph that the font makes of a whole word, which is how an icon font names its icons.
    std::optional<Glyph> Ligature(std::string_view word) const;

    float Advance(Glyph glyph) const;
    float Kerning(char32_t left, char32_t right) const;
    float Ascent() const;
    /// Below the baseline, as a positive number.
    float Descent() const;
    /// The closed contours, cut into straight edges.
    std::vector<Edge> Outline(Glyph glyph) const;

private:
    struct Face;
    std::unique_ptr<Face> _face;
};

/// The Material icon of that name, such as "search". An unknown name logs an error and gives no glyph.
Glyph Icon(std::string_view name);

} // namespace Engine
