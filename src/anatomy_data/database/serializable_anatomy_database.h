#pragma once

#include "anatomy_data/database/anatomy_records.h"

namespace Database {

/// The authored item table of one variant, as plain rows. The factory owns it.
class SerializableAnatomyDatabase {
public:
    struct SerializableAnatomyItem {
        std::string name; ///< A label for whoever edits the table.
        std::int32_t Id = 0;
        std::string StringId;
        std::string ReadableId;
        std::string LatinName;
        Database::ItemType ItemType = Database::ItemType::Composite;
        Database::LocationType LocationType = Database::LocationType::None;
        std::int32_t StructureLevel = 0;
        Database::SystemType SystemType = Database::SystemType::None;
        std::int32_t ParentId = AnatomyItem::NoParent;
        float Transparency = 0;
    };

    /// `source` names the table's file in errors.
    explicit SerializableAnatomyDatabase(Database::DatabaseVariant database,
                                         std::vector<SerializableAnatomyItem> items = {},
                                         std::string source = "item table");

    Database::DatabaseVariant DatabaseVariant() const { return _database; }
    void SetDatabaseVariant(Database::DatabaseVariant database) { _database = database; }
    const std::vector<SerializableAnatomyItem>& Rows() const { return _items; }
    const std::string& Source() const { return _source; }

    /// New records in row order, with their `ChildrenIds`. Throws `TableError` for a duplicate id, a missing parent
    /// or an item that is its own ancestor.
    ItemMap GetAllItems() const;
    /// Replaces the rows, in ascending order of id.
    void SaveItems(const ItemMap& items);

    static AnatomyItem GetAnatomyItem(const SerializableAnatomyItem& row);
    static SerializableAnatomyItem GetSerializableAnatomyItem(const AnatomyItem& item);

private:
    void CheckParents(const ItemMap& items) const;

    Database::DatabaseVariant _database;
    std::vector<SerializableAnatomyItem> _items;
    std::string _source;
};

} // namespace Database
