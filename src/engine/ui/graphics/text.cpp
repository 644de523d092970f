/*
 * Lays text out when someone asks, and turns the glyphs of the current page into quads. A new
 * text, style or font size goes through `Reset`, which drops the layout, while a new page only
 * needs a redraw.
 */
#include "engine/ui/graphics/text.h"

#include "engine/text/glyph_atlas.h"
#include "engine/ui/graphics/canvas.h"

namespace Engine::Ui {

Text::Text(Setup setup)
    : Graphic(setup.color, false), _text(std::move(setup.text)), _style(setup.style), _outline(setup.outline) {
    Reset();
}

void Text::SetText(std::string text) {
    if (_text == text) return;
    _text = std::move(text);
    Reset();
}

void Text::SetStyle(const TextStyle& style) {
    if (std::exchange(_style, style) != style) Reset();
}

void Text::SetFontSize(float size) {
    if (std::exchange(_style.size, size) != size) Reset();
}

void Text::SetPage(int page) {
    if (std::exchange(_page, page) != page) Redraw();
}

void Text::Reset() {
    _layout.reset();
    // The preferred size may have changed too, so the layout around this node has to be worked out
    // again.
    GetRectTransform().InvalidateLayout();
    Redraw();
}

const TextLayout& Text::Layout() {
    const Rect rect = GetRectTransform().GetRect();
    // The exchange stands first so that the rectangle is remembered even when the layout is
    // missing. A new layout replaces the one that earlier callers hold a reference to.
    if (std::exchange(_laidOutIn, rect) != rect || !_layout) _layout = LayOutText(_text, _style, rect);
    return *_layout;
}

Vec2 Text::PreferredSize(std::optional<float> width) {
    return _style.overflow == TextOverflow::Pages ? Vec2() : MeasureText(_text, _style, width);
}

void Text::AddQuads(std::vector<Quad>& quads) {
    const TextLayout& layout = Layout();
    // Clamped here and not in `SetPage`, so page 5 of 3 shows page 3, and shows page 5 once there
    // are enough.
    const int page = std::clamp(_page, 1, layout.pageCount);
    for (const PlacedGlyph& placed : layout.glyphs) {
        if (placed.page != page) continue;
        const GlyphAtlas::Entry& entry = GlyphAtlas::Shared().Find(placed.glyph);
        if (entry.quad.Width() == 0) continue;
        quads.push_back({.kind = Quad::Kind::Glyph,
                         .rect = {placed.pen + entry.quad.min * placed.size, placed.pen + entry.quad.max * placed.size},
                         .uv = entry.uv,
                         .color = placed.color ? placed.color->WithAlpha(placed.color->a * Alpha()) : GetColor(),
                         .border = _outline});
    }
}

Text& AddWorldText(Node& node, Vec2 size, Text::Setup setup) {
    node.GetOrAdd<RectTransform>().SetSize(size);
    // Added before the text, because a graphic looks for its canvas when it is enabled.
    node.Add<Canvas>();
    return node.Add<Text>(std::move(setup));
}

} // namespace Engine::Ui
