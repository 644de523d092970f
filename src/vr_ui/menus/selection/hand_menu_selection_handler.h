#pragma once

#include "engine/reactive/subject.h"
#include "vr_ui/menus/selection/grid_layout_group_selection_handler.h"

namespace Views::UI {
class InteractiveUIElement;
}

namespace Utils {

/// The cursor with which a gamepad walks the hand menu: within a grid, and sideways from one shown grid to the next.
/// A cell names its widget with an `InteractiveUiElementReference`. The `HandMenuHandler` owns it.
class HandMenuSelectionHandler final : public DisposableClass {
public:
    /// From left to right. Throws for fewer than two, since it starts in the second.
    explicit HandMenuSelectionHandler(const std::vector<Engine::Ref<Engine::Ui::GridLayout>>& groups);

    Engine::Ref<Views::UI::InteractiveUIElement> SelectedElement() const { return _selectedElement; }
    /// The cells that any grid's cursor comes to.
    Engine::Observable<Engine::Ref<Engine::Node>> SelectedElementObservable() const;
    /// Shows or hides the selected widget's highlight.
    void SetVisible(bool val);
    void SelectUiElement(const Engine::Ref<Views::UI::InteractiveUIElement>& component);

    void MoveLeft();
    void MoveRight();
    void MoveUp() { ActiveHandler().MoveUp(); }
    void MoveDown() { ActiveHandler().MoveDown(); }

private:
    GridLayoutGroupSelectionHandler& ActiveHandler() const { return *_selectionHandlers[_activeSelectionHandlerIndex]; }
    /// Makes the nearest shown grid on that side the active one, if there is any.
    bool Hop(int step);

    std::vector<std::unique_ptr<GridLayoutGroupSelectionHandler>> _selectionHandlers;
    int _activeSelectionHandlerIndex = 1;
    Engine::Ref<Views::UI::InteractiveUIElement> _selectedElement;
};

} // namespace Utils
