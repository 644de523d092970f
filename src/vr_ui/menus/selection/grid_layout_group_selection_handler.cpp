/*
 * Moves a cursor by looking up the target cell first; index and published cell change together, or
 * not at all.
 */
#include "vr_ui/menus/selection/grid_layout_group_selection_handler.h"

#include "engine/ui/layout/layout_group.h"
#include "vr_ui/menus/selection/grid_layout_group_extensions.h"

using namespace Engine;

namespace Utils {

GridLayoutGroupSelectionHandler::GridLayoutGroupSelectionHandler(const Ui::GridLayout& gridLayoutGroup)
    : _gridLayoutGroup(gridLayoutGroup), _selectedElement(GetElement(0, 0)) {}

Ref<Node> GridLayoutGroupSelectionHandler::GetElement(std::uint32_t x, std::uint32_t y) const {
    return GridLayoutGroupExtensions::GetElement(*_gridLayoutGroup, x, y);
}

Ref<Node> GridLayoutGroupSelectionHandler::MoveTo(std::uint32_t x, std::uint32_t y) {
    Ref<Node> cell = GetElement(x, y);
    if (!cell) return nullptr;
    // The index is set before the cell is published, so a subscriber that asks for `SelectedIndex`
    // gets the new one.
    _index = {x, y};
    _selectedElement.SetValueAndForceNotify(cell);
    return cell;
}

} // namespace Utils
