#pragma once

#include "foundation/lifetime/disposable_class.h"
#include "foundation/settings/uint_tuple.h"

namespace Engine::Ui {
class GridLayout;
}

namespace Utils {

/// A cursor on the cells of one grid. The `HandMenuSelectionHandler` owns one for each of its grids.
class GridLayoutGroupSelectionHandler final : public DisposableClass {
public:
    explicit GridLayoutGroupSelectionHandler(const Ui::GridLayout& gridLayoutGroup);

    const Ui::GridLayout& Grid() const { return *_gridLayoutGroup; }
    /// Publishes after every move that finds a cell, even the same one.
    const ReadOnlyReactiveProperty<Ref<Node>>& SelectedElementProperty() const { return _selectedElement; }
    Ref<Node> SelectedElement() const { return _selectedElement.Value(); }
    /// Column and row.
    UIntTuple SelectedIndex() const { return _index; }
    Ref<Node> GetElement(std::uint32_t x, std::uint32_t y) const;

    // Each gives the new cell. Where there is none, the cursor stays; a step back from 0 wraps round to no cell.
    Ref<Node> MoveTo(std::uint32_t x, std::uint32_t y);
    Ref<Node> MoveRight() { return MoveTo(_index.item1 + 1, _index.item2); }
    Ref<Node> MoveLeft() { return MoveTo(_index.item1 - 1, _index.item2); }
    Ref<Node> MoveUp() { return MoveTo(_index.item1, _index.item2 - 1); }
    Ref<Node> MoveDown() { return MoveTo(_index.item1, _index.item2 + 1); }

private:
    Ref<const Ui::GridLayout> _gridLayoutGroup;
    UIntTuple _index;
    ReactiveProperty<Ref<Node>> _selectedElement;
};

} // namespace Utils
