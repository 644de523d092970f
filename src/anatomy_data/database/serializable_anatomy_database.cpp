/*
 * Turns the authored item rows of one variant into linked records, and records back into rows.
 * Reading puts the rows in a map by id, checks the parent links and only then fills in the
 * children, so the linking step meets neither missing parents nor cycles. Saving stores parent ids
 * alone, since the children are derived from them.
 */
#include "anatomy_data/database/serializable_anatomy_database.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/database/table_error.h"

#include <fmt/format.h>

#include <algorithm>

namespace Database {

SerializableAnatomyDatabase::SerializableAnatomyDatabase(Database::DatabaseVariant database,
                                                         std::vector<SerializableAnatomyItem> items, std::string source)
    : _database(database), _items(std::move(items)), _source(std::move(source)) {}

ItemMap SerializableAnatomyDatabase::GetAllItems() const {
    ItemMap items;
    // Each earlier row added one record, so at a duplicate the map's size is the index of the
    // failing row. For ids 5, 7, 5 the third row fails at size 2 and is reported as row 4.
    for (const auto& row : _items)
        if (!items.emplace(row.Id, GetAnatomyItem(row)).second)
            throw TableError(_source, items.size(), fmt::format("duplicate id {}", row.Id));
    CheckParents(items);
    AnatomyDatabaseHelpers::UpdateChildrenFromParents(items);
    return items;
}

void SerializableAnatomyDatabase::CheckParents(const ItemMap& items) const {
    // This pass comes first because `items.at` in the second one relies on each parent being
    // there.
    for (std::size_t index = 0; index < _items.size(); ++index) {
        const std::int32_t parentId = _items[index].ParentId;
        if (parentId != AnatomyItem::NoParent && !items.contains(parentId))
            throw TableError(_source, index, fmt::format("missing parent {}", parentId));
    }
    // Whoever walks up or down a circular tree would never come back.
    for (std::size_t index = 0; index < _items.size(); ++index) {
        std::int32_t ancestor = _items[index].ParentId;
        // The step limit ends a walk that starts below a cycle without being part of it. If item 1
        // has parent 2, 2 has 3 and 3 has 2, the walk from 1 stops after three steps, and the walk
        // from 2 meets 2 again and throws.
        for (std::size_t steps = 0; ancestor != AnatomyItem::NoParent && steps < items.size(); ++steps) {
            if (ancestor == _items[index].Id) throw TableError(_source, index, "the item is its own ancestor");
            ancestor = items.at(ancestor).ParentId;
        }
    }
}

void SerializableAnatomyDatabase::SaveItems(const ItemMap& items) {
    _items.clear();
    for (const auto& [id, item] : items) _items.push_back(GetSerializableAnatomyItem(item));
    std::ranges::sort(_items, {}, &SerializableAnatomyItem::Id);
}

AnatomyItem SerializableAnatomyDatabase::GetAnatomyItem(const SerializableAnatomyItem& row) {
    return {.Id = row.Id,
            .StringId = row.StringId,
            .LatinName = row.LatinName,
            .ReadableId = row.ReadableId,
            .ItemType = row.ItemType,
            .LocationType = row.LocationType,
            .StructureLevel = row.StructureLevel,
            .SystemType = row.SystemType,
            .Transparency = row.Transparency,
            .ParentId = row.ParentId};
}

// The record has no place for the row's `name`, so after a load and a save a label of its own is
// replaced by `ReadableId`.
auto SerializableAnatomyDatabase::GetSerializableAnatomyItem(const AnatomyItem& item) -> SerializableAnatomyItem {
    return {.name = item.ReadableId,
            .Id = item.Id,
            .StringId = item.StringId,
            .ReadableId = item.ReadableId,
            .LatinName = item.LatinName,
            .ItemType = item.ItemType,
            .LocationType = item.LocationType,
            .StructureLevel = item.StructureLevel,
            .SystemType = item.SystemType,
            .ParentId = item.ParentId,
            .Transparency = item.Transparency};
}

} // namespace Database
