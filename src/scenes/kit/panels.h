#pragma once

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "scenes/theme.h"

/// Panels, the boxes that arrange them, and what only shows.
namespace Kit {

/// A localization key, whose text follows the language; or, made by `Literal`, a text that stands as it is.
struct Words {
    std::string key, text;

    Words() = default;
    Words(const char* key) : key(key) {}
    Words(std::string key) : key(std::move(key)) {}
    explicit operator bool() const { return !key.empty() || !text.empty(); }
};
Words Literal(std::string text);

struct PanelLook {
    Vec2 size{600, 0}; ///< A side of 0 fits the content.
    Words title;
    std::string icon; ///< Beside the title.
    float metresPerUnit = Theme::MetresPerUnit;
    Vec2 pivot{0.5f};
    float padding = Theme::Margin;
    Ui::Canvas::Setup canvas;
};

/// A dark, rounded plate on a canvas of its own (one draw call), read from -z, that stops the pointer's ray. Its
/// children form a column. The node is scaled and carries the plate's `Ui::Image` and collider: move, grab or tween its
/// parent. With a title, its first child is the row "Header", which takes further keys at its right end.
Node& Panel(Node& parent, std::string name, const PanelLook& look = {});
/// A canvas without a plate or a layout, for keys that float by themselves.
Node& Surface(Node& parent, std::string name, Vec2 size = {}, float metresPerUnit = Theme::MetresPerUnit);

/// In a row or column, a side of 0 fits the content along the line and fills it across; `flex` shares out spare length.
struct BoxLook {
    Vec2 size;
    float flex = 0;
    float spacing = Theme::Gap;
    Ui::Padding padding;
    std::optional<Align> align; ///< The middle for a row, and the top for a column, if not set.
};
Node& Row(Node& parent, std::string name, const BoxLook& look = {});
Node& Column(Node& parent, std::string name, const BoxLook& look = {});
/// A column on a slightly lighter plate.
Node& Card(Node& parent, std::string name, BoxLook look = {});
Node& Grid(Node& parent, std::string name, int columns, Vec2 cellSize = Theme::TileSize);
/// Takes up the spare length of a row or column.
Node& Spacer(Node& parent);
/// A thin line across a column.
Node& Divider(Node& parent);

/// A column that scrolls by wheel, stick, drag or bar. Add the entries to `Content().GetNode()`.
Ui::ScrollView& ScrollList(Node& parent, std::string name, const BoxLook& look);

struct TextLook {
    float fontSize = Theme::BodySize;
    Align align = Align::Left;
    Color color = Theme::Text;
    bool bold = false;
    Vec2 size;
    float flex = 0;
    bool rich = true; ///< Switch it off for what a user typed, and for names of files.
};
/// It wraps, and is as tall as it needs; in a box too small for it, it shrinks.
Ui::Text& Caption(Node& parent, std::string name, const Words& words, const TextLook& look = {});
Ui::Text& Title(Node& parent, std::string name, const Words& words, Align align = Align::Left);
/// Small and muted: a hint, or the heading of a section.
Ui::Text& Note(Node& parent, std::string name, const Words& words, Align align = Align::Left);

/// A Material icon, by name.
Ui::Image& IconImage(Node& parent, std::string_view icon, float size = 32, Color color = Theme::Text);
/// A place for a texture; see `Ui::Image::SetSprite`.
Ui::Image& Picture(Node& parent, std::string name, const Ui::Placement& placement, Ui::Sprite sprite = {});
/// The image whose fill amount shows the progress.
Ui::Image& ProgressBar(Node& parent, std::string name);

/// Lets the pointer's ray and the hands reach a node's rectangle. Things on a panel stand `proud` of its plate.
void MakeReachable(Node& node, bool proud = true);

} // namespace Kit
