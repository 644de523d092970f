#pragma once

#include "anatomy_data/modules/module_interfaces.h"

namespace Modules {

/// Holds the one selected item, and keeps the items' flags in step with it.
template <class Item>
class SelectionModule final : public ISelectionModule<Item> {
public:
    using Interfaces = InterfaceList<ISelectionModule<Item>>;

    Engine::Ref<Item> SelectedObject() const override { return _selected; }
    void SetSelectedObject(Engine::Ref<Item> item) override {
        if (_selected) _selected->SetSelected(false);
        if (item) item->SetSelected(true);
        _selected = std::move(item);
    }

private:
    Engine::Ref<Item> _selected;
};

} // namespace Modules
