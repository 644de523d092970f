#pragma once

#include "anatomy_data/database/anatomy_records.h"

#include <span>

/// How the application asks about anatomy. Main thread only. A pointer is null where the answer is "none"; a query
/// that returns a reference or a list throws `std::out_of_range` for an unknown id or a variant without a table.
namespace Database {

/// One built variant.
class IAnatomyDatabaseData {
public:
    virtual ~IAnatomyDatabaseData() = default;

    virtual const ItemMap& GetAnatomyItems() const = 0;
    virtual const ItemsByStringId& GetAnatomyItemsByStringId() const = 0;
    virtual const SystemMap& GetAnatomySystems() const = 0;
    virtual const SystemGroupMap& GetSystemGroups() const = 0;
    virtual std::vector<const SystemGroup*> GetSystemGroupsForSystem(SystemType systemType) const = 0;
};

class ISubpartDatabase {
public:
    virtual ~ISubpartDatabase() = default;

    virtual const SubpartsByItemId& GetSubparts() const = 0;
};

/// The source and owner of built variants.
class IAnatomyDatabaseFactory {
public:
    virtual ~IAnatomyDatabaseFactory() = default;

    virtual const IAnatomyDatabaseData* GetAnatomyDatabase(DatabaseVariant variant) const = 0;
    virtual const ISubpartDatabase& GetSubpartDatabase() const = 0;
};

/// The whole database. A database type stands for its variant at the configured education level, whereas item and
/// group ids name their variant themselves.
class IAnatomyDatabase {
public:
    virtual ~IAnatomyDatabase() = default;

    virtual std::span<const DatabaseType> GetAvailableDatabaseTypes() const = 0;
    virtual const IAnatomyDatabaseData* GetAnatomyDatabase(DatabaseType databaseType) const = 0;
    virtual ItemList GetAllAnatomyItems() const = 0;
    virtual const ItemMap& GetItemsForDatabaseType(DatabaseType databaseType) const = 0;
    virtual const AnatomyItem& GetItemData(std::int32_t id) const = 0;
    virtual const AnatomySystem* GetSystemData(SystemType systemType, DatabaseType databaseType) const = 0;
    virtual const SystemGroup& GetSystemGroup(const std::string& id) const = 0;
    virtual bool HasSubparts(std::int32_t itemId) const = 0;
    virtual std::vector<const AnatomySystem*> GetAvailableSystems(DatabaseType databaseType) const = 0;
    /// The whole index of the item's variant; look the item's `StringId` up in it.
    virtual const ItemsByStringId& GetAnatomyItemsWithSameStringId(std::int32_t itemId) const = 0;
    virtual const IAnatomyDatabaseData* GetAnatomyDatabaseForSystemGroupId(const std::string& systemGroupId) const = 0;
    virtual const ISubpartDatabase& GetSubpartDatabase() const = 0;
    virtual bool IsSystemAvailable(SystemType systemType, DatabaseType databaseType) const = 0;
    virtual bool IsSystemAvailableForLocation(SystemType systemType, DatabaseType databaseType,
                                              LocationType locationType) const = 0;
    virtual EducationLevel GetEducationLevel() const = 0;
};

} // namespace Database
