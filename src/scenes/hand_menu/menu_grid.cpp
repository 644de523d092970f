#include "scenes/hand_menu/menu_grid.h"

namespace Scenes::MenuGrid {

Ui::GridLayout& Add(Node& parent, std::string name, int columns, Vec2 cellSize) {
    return Ui::AddRect(parent, std::move(name))
        .Add<Ui::GridLayout>({.cellSize = cellSize,
                              .spacing = Vec2(Gap),
                              .constraint = Ui::GridLayout::Constraint::FixedColumnCount,
                              .constraintCount = columns,
                              .align = Align::TopLeft});
}

} // namespace Scenes::MenuGrid
