#pragma once

#include "anatomy_data/database/anatomy_database_interfaces.h"

namespace Database {

/// One variant, linked and indexed. It owns its records, which point at each other, so it is neither copied nor moved.
/// The factory that built it owns it.
class AnatomyDatabaseData final : public IAnatomyDatabaseData {
public:
    /// The items' `ChildrenIds` must be filled; one that names no item throws `std::out_of_range`.
    AnatomyDatabaseData(ItemMap anatomyItems, std::int32_t id);
    AnatomyDatabaseData(const AnatomyDatabaseData&) = delete;
    AnatomyDatabaseData& operator=(const AnatomyDatabaseData&) = delete;

    const ItemMap& GetAnatomyItems() const override { return _anatomyItems; }
    const ItemsByStringId& GetAnatomyItemsByStringId() const override { return _anatomyItemsByStringId; }
    const SystemMap& GetAnatomySystems() const override { return _anatomySystems; }
    const SystemGroupMap& GetSystemGroups() const override { return _systemGroups; }
    std::vector<const SystemGroup*> GetSystemGroupsForSystem(SystemType systemType) const override;

    const std::int32_t Id; ///< The value of the variant.

private:
    SystemGroup& GroupFor(const ItemList& itemsOfOneMesh);
    void Link(AnatomyItem& item, SystemGroup& group);

    SystemMap _anatomySystems;
    SystemGroupMap _systemGroups;
    ItemMap _anatomyItems;
    ItemsByStringId _anatomyItemsByStringId;
};

} // namespace Database
