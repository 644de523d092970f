/*
 * Finds the child at a given column and row of a grid, whichever corner and axis the grid is
 * filled from. The constraint fixes one side, and the other is worked out from the number of
 * active children.
 */
#include "vr_ui/menus/selection/grid_layout_group_extensions.h"

#include "engine/engine.h"
#include "engine/ui/layout/layout_group.h"
#include "vr_ui/menus/selection/grid_layout_group_selection_handler.h"

using namespace Engine;

namespace Utils::GridLayoutGroupExtensions {
namespace {

using Grid = Ui::GridLayout;

/// How many rows or columns the children need, on the side that the constraint leaves free.
int FreeCount(const Grid& grid) {
    const auto shown = std::ranges::count_if(grid.GetNode().Children(), &Node::IsActiveSelf);
    const int fixed = std::max(grid.Settings().constraintCount, 1);
    // Rounds up, so a partly filled line counts: 7 children in 3 columns need (7 + 2) / 3 = 3
    // rows. The lower limit of 1 above prevents a division by zero.
    return (int(shown) + fixed - 1) / fixed;
}

bool HasFixedRows(const Grid& grid) {
    return grid.Settings().constraint == Grid::Constraint::FixedRowCount;
}

} // namespace

Ref<Node> GetElement(const Grid& gridLayoutGroup, std::uint32_t x, std::uint32_t y) {
    const Grid::Setup& grid = gridLayoutGroup.Settings();
    if (grid.constraint == Grid::Constraint::Flexible) {
        Log::Error("Flexible layout not supported yet.");
        return nullptr;
    }
    if (grid.constraint != Grid::Constraint::FixedColumnCount && !HasFixedRows(gridLayoutGroup))
        throw std::out_of_range("Unknown grid constraint");

    const std::uint32_t rows = RowCount(gridLayoutGroup), columns = ColumnCount(gridLayoutGroup);
    // Must precede the mirroring below, where an unsigned coordinate beyond the edge would wrap
    // round.
    if (y >= rows || x >= columns) return nullptr;
    if (grid.startCorner == Grid::Corner::LowerLeft || grid.startCorner == Grid::Corner::LowerRight) y = rows - 1 - y;
    if (grid.startCorner == Grid::Corner::UpperRight || grid.startCorner == Grid::Corner::LowerRight)
        x = columns - 1 - x;

    auto elements = gridLayoutGroup.GetNode().Children();
    std::erase_if(elements, [](const Ref<Node>& child) { return !child->IsActiveInHierarchy(); });
    // In 3 columns and 2 rows, x = 1, y = 1 is child 1 * 3 + 1 = 4 when filled by rows and 1 * 2 +
    // 1 = 3 by columns.
    const std::size_t index = grid.startAxis == Grid::StartAxis::Vertical ? x * rows + y : y * columns + x;
    // The last line may be partly filled, and its empty cells give null.
    return index < elements.size() ? elements[index] : nullptr;
}

int RowCount(const Grid& gridLayoutGroup) {
    return HasFixedRows(gridLayoutGroup) ? gridLayoutGroup.Settings().constraintCount : FreeCount(gridLayoutGroup);
}

int ColumnCount(const Grid& gridLayoutGroup) {
    return HasFixedRows(gridLayoutGroup) ? FreeCount(gridLayoutGroup) : gridLayoutGroup.Settings().constraintCount;
}

std::unique_ptr<GridLayoutGroupSelectionHandler> GetSelectionHandler(const Grid& gridLayoutGroup) {
    return std::make_unique<GridLayoutGroupSelectionHandler>(gridLayoutGroup);
}

} // namespace Utils::GridLayoutGroupExtensions
