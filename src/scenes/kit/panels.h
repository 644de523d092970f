#pragma once

#include "engine/scene/node.h"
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
    Engine::Vec2 size{600, 0}; ///< A side of 0 fits the content.
    Words title;
    std::string icon; ///< Beside the title.
    float metresPerUnit = Theme::MetresPerUnit;
    Engine::Vec2 pivot{0.5f};
    float padding = Theme::Margin;
    Engine::Ui::Canvas::Setup canvas;
};

/// A dark, rounded plate on a canvas of its own (one draw call), read from -z, that stops the pointer's ray. Its
/// children form a column. The node is scaled and carries the plate's `Ui::Image` and collider: move, grab or tween its
/// parent. With a title, its first child is the row "Header", which takes further keys at its right end.
Engine::Node& Panel(Engine::Node& parent, std::string name, const PanelLook& look = {});
/// A canvas without a plate or a layout, for keys that float by themselves.
Engine::Node& Surface(Engine::Node& parent, std::string name, Engine::Vec2 size = {},
                      float metresPerUnit = Theme::MetresPerUnit, const Engine::Ui::Canvas::Setup& canvas = {});

/// In a row or column, a side of 0 fits the content along the line and fills it across; `flex` shares out spare length.
struct BoxLook {
    Engine::Vec2 size;
    float flex = 0;
    float spacing = Theme::Gap;
    Engine::Ui::Padding padding;
    std::optional<Engine::Align> align; ///< The middle for a row, and the top for a column, if not set.
};
Engine::Node& Row(Engine::Node& parent, std::string name, const BoxLook& look = {});
Engine::Node& Column(Engine::Node& parent, std::string name, const BoxLook& look = {});
/// A column on a slightly lighter plate.
Engine::Node& Card(Engine::Node& parent, std::string name, BoxLook look = {});
Engine::Node& Grid(Engine::Node& parent, std::string name, int columns, Engine::Vec2 cellSize = Theme::TileSize);
/// Takes up the spare length of a row or column.
Engine::Node& Spacer(Engine::Node& parent);
/// A thin line across a column.
Engine::Node& Divider(Engine::Node& parent);

/// A column that scrolls by wheel, stick, drag or bar. Add the entries to `Content().GetNode()`.
Engine::Ui::ScrollView& ScrollList(Engine::Node& parent, std::string name, const BoxLook& look);

struct TextLook {
    float fontSize = Theme::BodySize;
    Engine::Align align = Engine::Align::Left;
    Engine::Color color = Theme::Text;
    bool bold = false;
    Engine::Vec2 size;
    float flex = 0;
    bool rich = true; ///< Switch it off for what a user typed, and for names of files.
};
/// It wraps, and is as tall as it needs; in a box too small for it, it shrinks.
Engine::Ui::Text& Caption(Engine::Node& parent, std::string name, const Words& words, const TextLook& look = {});
Engine::Ui::Text& Title(Engine::Node& parent, std::string name, const Words& words,
                        Engine::Align align = Engine::Align::Left);
/// Small and muted: a hint, or the heading of a section.
Engine::Ui::Text& Note(Engine::Node& parent, std::string name, const Words& words,
                       Engine::Align align = Engine::Align::Left);

/// A Material icon, by name.
Engine::Ui::Image& IconImage(Engine::Node& parent, std::string_view icon, float size = 32,
                             Engine::Color color = Theme::Text);
/// A place for a texture; see `Ui::Image::SetSprite`.
Engine::Ui::Image& Picture(Engine::Node& parent, std::string name, const Engine::Ui::Placement& placement,
                           Engine::Ui::Sprite sprite = {});
/// The image whose fill amount shows the progress.
Engine::Ui::Image& ProgressBar(Engine::Node& parent, std::string name);

/// Lets the pointer's ray and the hands reach a node's rectangle. Things on a panel stand `proud` of its plate.
void MakeReachable(Engine::Node& node, bool proud = true);

} // namespace Kit
