/*
 * Joins the cursors of several grids into one. A move goes to the active grid's cursor, and the
 * cell it publishes comes back through the constructor's subscription to `SelectUiElement`, which
 * passes the highlight on. The active grid changes only when a sideways move finds no cell.
 */
#include "vr_ui/menus/selection/hand_menu_selection_handler.h"

#include "engine/ui/layout/layout_group.h"
#include "vr_ui/menus/selection/grid_layout_group_extensions.h"
#include "vr_ui/widgets/base/interactive_ui_element_reference.h"

using namespace Engine;

namespace Utils {

HandMenuSelectionHandler::HandMenuSelectionHandler(const std::vector<Ref<Ui::GridLayout>>& groups) {
    if (groups.size() < 2) throw std::invalid_argument("The hand menu's cursor needs at least two grids");
    for (const auto& group : groups)
        _selectionHandlers.push_back(GridLayoutGroupExtensions::GetSelectionHandler(*group));

    SelectedElementObservable()
        .Subscribe([this](const Ref<Node>& cell) {
            const auto reference = cell ? cell->Get<Views::UI::InteractiveUiElementReference>() : nullptr;
            // A cell without a reference clears the selection, so no widget stays highlighted for
            // it.
            SelectUiElement(reference ? reference->Component() : nullptr);
        })
        .AddTo(Disposable());
}

Observable<Ref<Node>> HandMenuSelectionHandler::SelectedElementObservable() const {
    Observable<Ref<Node>> cells;
    for (const auto& handler : _selectionHandlers) cells = cells.Merge(handler->SelectedElementProperty());
    return cells;
}

void HandMenuSelectionHandler::SetVisible(bool val) {
    if (_selectedElement) val ? _selectedElement->OnSelect() : _selectedElement->OnDeselect();
}

void HandMenuSelectionHandler::SelectUiElement(const Ref<Views::UI::InteractiveUIElement>& component) {
    // The old widget must be deselected before the member is replaced, or it would keep its
    // highlight.
    SetVisible(false);
    _selectedElement = component;
    SetVisible(true);
}

void HandMenuSelectionHandler::MoveRight() {
    // Read before the hop, after which `ActiveHandler()` is another grid with its own row.
    const std::uint32_t row = ActiveHandler().SelectedIndex().item2;
    if (!ActiveHandler().MoveRight() && Hop(+1)) ActiveHandler().MoveTo(0, row);
}

void HandMenuSelectionHandler::MoveLeft() {
    const std::uint32_t row = ActiveHandler().SelectedIndex().item2;
    if (!ActiveHandler().MoveLeft() && Hop(-1))
        ActiveHandler().MoveTo(GridLayoutGroupExtensions::ColumnCount(ActiveHandler().Grid()) - 1, row);
}

bool HandMenuSelectionHandler::Hop(int step) {
    // The index is signed so that a step left from grid 0 gives -1 and ends the loop. Hidden grids
    // are passed over: from 0, with 1 hidden, a step right lands on 2.
    for (int i = _activeSelectionHandlerIndex + step; i >= 0 && i < std::ssize(_selectionHandlers); i += step) {
        if (!_selectionHandlers[i]->Grid().GetNode().IsActiveInHierarchy()) continue;
        _activeSelectionHandlerIndex = i;
        return true;
    }
    return false;
}

} // namespace Utils
