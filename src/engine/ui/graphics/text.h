#pragma once

#include "engine/ui/graphics/graphic.h"

namespace Engine::Ui {

/// Rich text in its node's rectangle, on the screen or in the world. Bounds and pages are known as soon as asked for.
class Text final : public Graphic, public ILayoutContent {
public:
    struct Setup {
        std::string text;
        TextStyle style;
        Color color = Colors::White;
        /// The width of a dark rim, in ems up to 0.1, for text that stands before the scene and not on a panel.
        float outline = 0;
    };
    explicit Text(Setup setup);
    Text() : Text(Setup{}) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    float FontSize() const { return _style.size; }
    void SetFontSize(float size);

    /// Pages count from 1, and need `TextOverflow::Pages`.
    int PageCount() { return Layout().pageCount; }
    int Page() const { return _page; }
    void SetPage(int page);

    const TextLayout& Layout();
    /// Around the lines, in the node's own space.
    Rect TextBounds() { return Layout().bounds; }

    /// A paged text asks for no room: it takes what it is given.
    Vec2 PreferredSize(std::optional<float> width) override;
    void AddQuads(std::vector<Quad>& quads) override;

private:
    void Reset();

    std::string _text;
    TextStyle _style;
    float _outline;
    int _page = 1;
    std::optional<TextLayout> _layout;
    Rect _laidOutIn;
};

/// Makes `node` a text that stands by itself in the world, on a canvas of its own, readable from -z.
/// `size` and the font's size are in the node's units: scale the node to choose how large those are.
Text& AddWorldText(Node& node, Vec2 size, Text::Setup setup);

} // namespace Engine::Ui
