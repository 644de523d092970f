#pragma once

#include "engine/reactive/subject.h"
#include "foundation/lifetime/disposable_class.h"
#include "foundation/settings/uint_tuple.h"

namespace Engine::Ui {
class GridLayout;
}

namespace Utils {

/// A cursor on the cells of one grid. The `HandMenuSelectionHandler` owns one for each of its grids.
class GridLayoutGroupSelectionHandler final : public DisposableClass {
public:
    explicit GridLayoutGroupSelectionHandler(const Engine::Ui::GridLayout& gridLayoutGroup);

    const Engine::Ui::GridLayout& Grid() const { return *_gridLayoutGroup; }
    /// Publishes after every move that finds a cell, even the same one.
    const Engine::ReadOnlyReactiveProperty<Engine::Ref<Engine::Node>>& SelectedElementProperty() const {
        return _selectedElement;
    }
    Engine::Ref<Engine::Node> SelectedElement() const { return _selectedElement.Value(); }
    /// Column and row.
    UIntTuple SelectedIndex() const { return _index; }
    Engine::Ref<Engine::Node> GetElement(std::uint32_t x, std::uint32_t y) const;

    // Each gives the new cell. Where there is none, the cursor stays; a step back from 0 wraps round to no cell.
    Engine::Ref<Engine::Node> MoveTo(std::uint32_t x, std::uint32_t y);
    Engine::Ref<Engine::Node> MoveRight() { return MoveTo(_index.item1 + 1, _index.item2); }
    Engine::Ref<Engine::Node> MoveLeft() { return MoveTo(_index.item1 - 1, _index.item2); }
    Engine::Ref<Engine::Node> MoveUp() { return MoveTo(_index.item1, _index.item2 - 1); }
    Engine::Ref<Engine::Node> MoveDown() { return MoveTo(_index.item1, _index.item2 + 1); }

private:
    Engine::Ref<const Engine::Ui::GridLayout> _gridLayoutGroup;
    UIntTuple _index;
    Engine::ReactiveProperty<Engine::Ref<Engine::Node>> _selectedElement;
};

} // namespace Utils
