/*
 * Breaks styled characters into lines, scales them down to a box if the style allows and gives
 * each remaining character a pen position. The Typesetter's constructor turns the text into cells
 * with kerned advances; lines are index ranges into these cells, so the text can be broken again
 * at another width without being parsed or measured anew. Set then shrinks, tests the fit, cuts
 * and places page after page, each step working on the lines that the one before left behind.
 */
#include "engine/text/text_layout.h"

#include "engine/text/rich_text.h"

#include <algorithm>
#include <limits>
#include <span>

namespace Engine {
namespace {

/// A box made to a text's measured size must hold it despite rounding.
constexpr float Slack = 1.0001f;
constexpr float ShrinkStep = 0.95f;
/// Icons fill their em above the baseline; this centres them on the capitals.
constexpr float IconDrop = 0.14f;
constexpr float Unbounded = std::numeric_limits<float>::infinity();

/// A character with its measures at full size.
struct Cell {
    StyledCharacter styled;
    Glyph glyph;
    float advance = 0;

    bool IsBlank() const { return styled.character == ' ' || styled.character == '\t' || styled.character == '\n'; }
    bool AllowsBreakAfter() const { return IsBlank() || styled.character == '-' || styled.character == '/'; }
};

struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0; ///< Without the blanks at its end.
    float size = 0;  ///< Of its largest character.
    bool breaksWord = false;
};

Cell MakeCell(const StyledCharacter& styled) {
    Cell cell{.styled = styled};
    const Font& font = styled.bold ? Font::Bold() : Font::Regular();
    // Tabs and line breaks borrow the glyph of a space; a line break also keeps an advance of 0,
    // so it takes no room.
    cell.glyph = styled.icon ? styled.icon : font.GlyphOf(cell.IsBlank() ? ' ' : styled.character);
    if (styled.character != '\n') cell.advance = cell.glyph.font->Advance(cell.glyph) * styled.size;
    return cell;
}

/// Breaks a text into lines and places them. It works at full size, and `_scale` is applied last.
class Typesetter {
public:
    Typesetter(std::string_view text, const TextStyle& style) : _style(style) {
        for (const auto& styled : (style.rich ? ParseRichText : ParsePlainText)(text, style.size, style.bold)) {
            const Cell cell = MakeCell(styled);
            // Kerning goes into the left cell's advance, which moves the right one. It needs two
            // visible characters of one font; the icon test is there because neighbouring icons
            // can share a font too.
            if (!_cells.empty() && !_cells.back().IsBlank() && !cell.IsBlank() &&
                _cells.back().glyph.font == cell.glyph.font && !styled.icon) {
                Cell& left = _cells.back();
                left.advance += cell.glyph.font->Kerning(left.styled.character, styled.character) * left.styled.size;
            }
            _cells.push_back(cell);
        }
    }

    void BreakLines(float width) {
        _lines.clear();
        // Each line takes at least one cell, so this ends. A line break as the last character
        // opens no further line, and an empty text has no lines.
        for (std::size_t begin = 0; begin < _cells.size(); begin = _lines.back().end)
            _lines.push_back(NextLine(begin, _style.wrap ? width * Slack : Unbounded));
    }

    Vec2 SizeOf(std::span<const Line> lines) const {
        Vec2 size;
        for (const Line& line : lines) size = {std::max(size.x, line.width), size.y + HeightOf(line)};
        return size;
    }
    Vec2 Size() const { return SizeOf(_lines); }

    TextLayout Set(Rect box) {
        const Vec2 room = Shrink(glm::max(box.Size(), 0.f));
        TextLayout layout{.fits = Fits(room)};
        // Comes after the fit was tested, so a cut text still reports that it did not fit.
        if (_style.overflow == TextOverflow::Ellipsis) Cut(room);

        std::span<const Line> rest = _lines;
        layout.lineCount = int(rest.size());
        layout.pageCount = 0;
        // An empty text still gets one page. CountFitting takes at least one line, so each round
        // makes progress.
        do {
            const std::size_t count = _style.overflow == TextOverflow::Pages ? CountFitting(rest, room.y) : rest.size();
            ++layout.pageCount;
            PlacePage(rest.first(count), box, layout);
            rest = rest.subspan(count);
            while (!rest.empty() && rest.front().width == 0) rest = rest.subspan(1); // No page starts with a gap.
        } while (!rest.empty());
        return layout;
    }

private:
    Line NextLine(std::size_t begin, float width) const {
        Line line{.begin = begin, .end = begin};
        std::optional<Line> atLastBreak;
        for (float pen = 0; line.end < _cells.size();) {
            const Cell& cell = _cells[line.end];
            pen += cell.advance;
            // Blanks may hang over the edge, and the first cell is taken however wide it is. With
            // advances of 3 and a width of 10, "ab cd" reaches 12 at the c and falls back to the
            // break after the blank, which gives a line of 3 cells and width 6.
            if (!cell.IsBlank() && pen > width && line.end > begin) {
                // Only a line without an earlier break reports this, since atLastBreak was copied
                // while the flag was still false.
                line.breaksWord = true;
                return atLastBreak.value_or(line);
            }
            ++line.end;
            line.size = std::max(line.size, cell.styled.size);
            if (!cell.IsBlank()) line.width = pen;
            if (cell.styled.character == '\n') break;
            if (cell.AllowsBreakAfter()) atLastBreak = line;
        }
        return line;
    }

    float HeightOf(const Line& line) const {
        return line.size * (Font::Regular().Ascent() + Font::Regular().Descent()) * _style.lineSpacing;
    }

    bool Fits(Vec2 room) const {
        const Vec2 size = Size();
        return size.x <= room.x * Slack && (size.y <= room.y * Slack || _style.overflow == TextOverflow::Pages) &&
               std::ranges::none_of(_lines, &Line::breaksWord);
    }

    /// Chooses the scale and the lines, and returns the box's size as the full-sized text sees it.
    Vec2 Shrink(Vec2 box) {
        const float smallest = _style.minSize > 0 ? _style.minSize / _style.size : 1;
        // Each try is 5% smaller until max lands on the smallest scale itself, which ends the loop
        // whether the text fits or not: size 24 with minSize 12 stops at 0.5 at the latest. A
        // minSize above the size returns at scale 1 and enlarges nothing.
        for (_scale = 1;; _scale = std::max(_scale * ShrinkStep, smallest)) {
            BreakLines(box.x / _scale);
            if (_scale <= smallest || Fits(box / _scale)) return box / _scale;
        }
    }

    /// At least one, unless there is none.
    std::size_t CountFitting(std::span<const Line> lines, float height) const {
        std::size_t count = 0;
        for (float used = 0; count < lines.size(); ++count) {
            used += HeightOf(lines[count]);
            if (used > height * Slack && count > 0) break;
        }
        return count;
    }

    void Cut(Vec2 room) {
        const std::size_t count = CountFitting(_lines, room.y);
        const bool dropsLines = count < _lines.size();
        _lines.resize(count);
        for (Line& line : _lines)
            if (line.width > room.x * Slack || (dropsLines && &line == &_lines.back())) EndInEllipsis(line, room.x);
    }

    /// Builds the shortened line behind all other cells, so that the other lines keep theirs.
    void EndInEllipsis(Line& line, float width) {
        // A reference into _cells, so dots copies what it needs before the appends below can move
        // the storage.
        const StyledCharacter& last = _cells[line.end - 1].styled;
        const Cell dots = MakeCell({U'…', last.bold, last.size, last.color});
        const std::size_t begin = _cells.size();
        line.width = dots.advance;
        // Room for the dots is reserved first: with dots of 5, cells of 4 and a width of 20, three
        // cells stay and the line is 17 wide.
        for (std::size_t at = line.begin; at < line.end && line.width + _cells[at].advance <= width; ++at) {
            line.width += _cells[at].advance;
            _cells.push_back(Cell(_cells[at]));
        }
        _cells.push_back(dots);
        line.begin = begin;
        line.end = _cells.size();
    }

    void PlacePage(std::span<const Line> lines, Rect box, TextLayout& layout) const {
        const Vec2 align = Fractions(_style.align), size = SizeOf(lines) * _scale;
        // The y axis points up, so the first line hangs from corner.y + size.y. A text larger than
        // the box makes the difference negative and sticks out opposite its alignment, or on both
        // sides if centred.
        const Vec2 corner = box.min + (box.Size() - size) * align;
        if (layout.pageCount == 1) layout.bounds = {corner, corner + size};

        // Centres the font's extent in the line height, so extra spacing is split above and below.
        // At a spacing of 1 the baseline comes out exactly one scaled ascent under the top.
        const float aboveMiddle = (Font::Regular().Ascent() - Font::Regular().Descent()) / 2;
        float top = corner.y + size.y;
        for (const Line& line : lines) {
            const float height = HeightOf(line) * _scale;
            Vec2 pen(box.min.x + (box.Width() - line.width * _scale) * align.x,
                     top - height / 2 - aboveMiddle * line.size * _scale);
            for (const Cell& cell : std::span(_cells).subspan(line.begin, line.end - line.begin)) {
                const float em = cell.styled.size * _scale;
                layout.glyphs.push_back({.glyph = cell.glyph,
                                         .pen = pen - Vec2(0, cell.styled.icon ? IconDrop * em : 0),
                                         .size = em,
                                         .advance = cell.advance * _scale,
                                         .color = cell.styled.color,
                                         .page = layout.pageCount});
                pen.x += cell.advance * _scale;
            }
            top -= height;
        }
    }

    // Held by reference, so the style must outlive the Typesetter.
    const TextStyle& _style;
    std::vector<Cell> _cells;
    std::vector<Line> _lines;
    float _scale = 1;
};

} // namespace

TextLayout LayOutText(std::string_view text, const TextStyle& style, Rect box) {
    return Typesetter(text, style).Set(box);
}

Vec2 MeasureText(std::string_view text, const TextStyle& style, std::optional<float> width) {
    Typesetter typesetter(text, style);
    typesetter.BreakLines(width.value_or(Unbounded));
    return typesetter.Size();
}

} // namespace Engine
