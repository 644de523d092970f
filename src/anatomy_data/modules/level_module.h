#pragma once

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/modules/module_interfaces.h"

namespace Modules {

/// Peels a system: takes away the structures whose level lies below the chosen one. It has no state.
/// `Item` is both a `Views::IAnatomyItemInstance` and an `ILevelable`.
template <class Collection, class Item>
class LevelModule final : public ITypedLevelModule<Collection, Item> {
public:
    using Interfaces = InterfaceList<ITypedLevelModule<Collection, Item>>;

    /// Throws `std::logic_error` at a structure that is not of that system.
    void UpdateStructureLevel(const std::vector<Engine::Ref<Collection>>& instanceCollections,
                              Database::SystemType systemType, std::int32_t level) override {
        for (const Engine::Ref<Collection>& collection : instanceCollections) {
            for (const Engine::Ref<Item>& instance : collection->GetAllInstances()) {
                const Database::ItemList& items = instance->AnatomyItems();
                const auto item = std::ranges::find(items, systemType, &Database::AnatomyItem::SystemType);
                if (item == items.end())
                    throw std::logic_error("A structure is not of the system " + ToString(systemType));
                if (IsComposite(*item)) continue;
                if (const Engine::Ref<Item> named = collection->GetInstance((*item)->StringId))
                    named->SetLeveled((*item)->StructureLevel < level);
            }
        }
    }

    /// Back to level 1, if every system of the collection has levels.
    void ResetStructureLevel(Collection& instanceCollection) override {
        for (const Database::AnatomySystem* system : instanceCollection.SystemGroup().AnatomySystems)
            if (!Database::AnatomyDatabaseHelpers::IsLevelable(*system)) return;

        for (const Engine::Ref<Item>& instance : instanceCollection.GetAllInstances()) {
            const Database::ItemList& items = instance->AnatomyItems();
            if (items.empty()) throw std::logic_error("A structure has no anatomy item");
            if (std::ranges::any_of(items, IsComposite)) continue;
            instance->SetLeveled(std::ranges::max(items, {}, &Database::AnatomyItem::StructureLevel)->StructureLevel <
                                 1);
        }
    }

private:
    static bool IsComposite(const Database::AnatomyItem* item) {
        return item->ItemType == Database::ItemType::Composite;
    }
};

} // namespace Modules
