/*
 * Builds the hand menu's shared pieces: grids with a fixed number of columns, the looks and node
 * names of keys, and plates. Look and Name both read the key's row through RowOf, so a key's face
 * and its node name come from the same entry.
 */
#include "scenes/hand_menu/menu_grid.h"

using namespace Engine;

namespace Scenes::MenuGrid {

Ui::GridLayout& Add(Node& parent, std::string name, int columns, Vec2 cellSize) {
    return Ui::AddRect(parent, std::move(name))
        .Add<Ui::GridLayout>({.cellSize = cellSize,
                              .spacing = Vec2(Gap),
                              .constraint = Ui::GridLayout::Constraint::FixedColumnCount,
                              .constraintCount = columns,
                              .align = Align::TopLeft});
}

Kit::KeyLook Look(Presenters::MenuKey key, Vec2 size, Kit::KeyShape shape) {
    const Presenters::MenuKeyLook& look = Presenters::RowOf(key).look;
    return {.icon = std::string(look.icon), .caption = std::string(look.caption), .shape = shape, .size = size};
}

std::string Name(Presenters::MenuKey key) {
    return std::string(Presenters::RowOf(key).look.name);
}

void MakePlate(Node& node) {
    // The fill is marked as the ray's target; the rim is a second image with the same radius, so
    // it follows the fill's corners.
    node.Add<Ui::Image>({.color = Theme::Panel, .radius = Theme::PanelRadius, .raycastTarget = true});
    node.Add<Ui::Image>({.color = Theme::Line, .radius = Theme::PanelRadius, .border = Theme::EdgeWidth});
    Kit::MakeReachable(node, false);
}

} // namespace Scenes::MenuGrid
