/*
 * Checks how a grid's cells are found by column and row, and how a cursor walks over several grids
 * side by side. `MakeGrid` names the cells after their grid and index, so an expected name such as
 * "b2" tells both where the cursor is and which cell it has selected.
 */
#include "engine/ui/layout/layout_group.h"
#include "support/world_test.h"
#include "vr_ui/menus/selection/grid_layout_group_extensions.h"
#include "vr_ui/menus/selection/hand_menu_selection_handler.h"
#include "vr_ui/widgets/base/interactive_ui_element_reference.h"

using namespace Engine;

namespace {

using Grid = Ui::GridLayout;
using enum Grid::Constraint;

class SelectionTest : public Testing::WorldTest {
protected:
    /// Its cells are named after it: "a0", "a1"...
    static Grid& MakeGrid(const std::string& name, int cells, Grid::Setup setup) {
        Grid& grid = Ui::AddRect(NewNode("Menu"), name).Add<Grid>(setup);
        for (int i = 0; i < cells; ++i) {
            Node& cell = Ui::AddRect(grid.GetNode(), name + std::to_string(i));
            // The element is added first, as the argument, and the reference to it then goes on
            // the same node.
            cell.Add<Views::UI::InteractiveUiElementReference>(cell.Add<Views::UI::InteractiveUIElement>());
        }
        return grid;
    }
};

TEST_F(SelectionTest, CellsAreFoundAsTheyAreSeen) {
    const Grid& plain = MakeGrid("p", 8, {.constraint = FixedColumnCount, .constraintCount = 3});
    // A hidden cell takes no place, so the rows become p0 p1 p2, p4 p5 p6 and p7. Column 2 of row
    // 1 is therefore p6.
    plain.GetNode().Child(3).SetActive(false);
    const Grid& mirrored = MakeGrid(
        "m", 7, {.constraint = FixedColumnCount, .constraintCount = 3, .startCorner = Grid::Corner::LowerRight});
    const Grid& upright =
        MakeGrid("u", 5, {.constraint = FixedRowCount, .constraintCount = 2, .startAxis = Grid::StartAxis::Vertical});

    // The mirrored grid fills from the lower right: m0 is at column 2, row 2, and m6 alone in the
    // top row at column 2. The upright one fills downwards in columns of two, so u3 is at 1, 1 and
    // nothing is below u4. The -1 wraps to the largest unsigned value and must count as outside
    // the grid.
    const std::tuple<const Grid&, std::uint32_t, std::uint32_t, std::string> cases[] = {
        {plain, 2, 1, "p6"},    {plain, 0, 2, "p7"},  {plain, 1, 2, ""},      {plain, -1, 0, ""},
        {mirrored, 2, 0, "m6"}, {mirrored, 0, 0, ""}, {mirrored, 2, 2, "m0"}, {mirrored, 3, 2, ""},
        {upright, 1, 1, "u3"},  {upright, 2, 1, ""}};
    for (const auto& [grid, x, y, expected] : cases) {
        const Ref<Node> cell = Utils::GridLayoutGroupExtensions::GetElement(grid, x, y);
        EXPECT_EQ(cell ? cell->Name() : "", expected) << grid.GetNode().Name() << ' ' << x << ' ' << y;
    }
}

TEST_F(SelectionTest, TheCursorHopsOverHiddenGridsAndKeepsItsRow) {
    const Grid::Setup pairs{.constraint = FixedColumnCount, .constraintCount = 2};
    const std::vector<Ref<Grid>> grids{MakeGrid("a", 4, pairs), MakeGrid("b", 4, pairs), MakeGrid("c", 4, pairs),
                                       MakeGrid("d", 4, pairs)};
    grids[2]->GetNode().SetActive(false);
    Utils::HandMenuSelectionHandler cursor(grids);

    using Handler = Utils::HandMenuSelectionHandler;
    // The cursor starts in the top row of b. Going right from b3 it skips the hidden c and enters
    // d in the same row, at d2; going left from d0 it enters b at its last column, b1. At an outer
    // edge it stays where it is.
    const std::pair<void (Handler::*)(), std::string> steps[] = {
        {&Handler::MoveDown, "b2"},  {&Handler::MoveDown, "b2"}, {&Handler::MoveRight, "b3"},
        {&Handler::MoveRight, "d2"}, {&Handler::MoveUp, "d0"},   {&Handler::MoveLeft, "b1"},
        {&Handler::MoveLeft, "b0"},  {&Handler::MoveLeft, "a1"}, {&Handler::MoveLeft, "a0"},
        {&Handler::MoveLeft, "a0"}};
    for (const auto& [move, expected] : steps) {
        (cursor.*move)();
        EXPECT_EQ(cursor.SelectedElement()->GetNode().Name(), expected);
        // Hidden elements are counted too, so a selection left behind anywhere, even in c, would
        // show.
        EXPECT_EQ(std::ranges::count_if(FindAll<Views::UI::InteractiveUIElement>(Inactive::Include),
                                        &Views::UI::InteractiveUIElement::IsSelected),
                  1);
    }
}

} // namespace
