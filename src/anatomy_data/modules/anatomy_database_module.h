/*
 * Wraps a shared anatomy database so that it can be offered as a module. Each query is passed on
 * unchanged and its result returned as it came; the class adds no cache, check or state of its
 * own. Because the module is itself an `IAnatomyDatabase`, code written for the plain interface
 * can use it too.
 */
#pragma once

#include "anatomy_data/modules/module_interfaces.h"

namespace Modules {

/// Offers an anatomy database through a module provider.
class AnatomyDatabaseModule final : public IAnatomyDatabaseModule {
    using DatabaseType = Database::DatabaseType;
    using SystemType = Database::SystemType;

public:
    using Interfaces = InterfaceList<IAnatomyDatabaseModule, Database::IAnatomyDatabase>;

    // `anatomyDatabase` must not be null, since the queries dereference it without a check.
    explicit AnatomyDatabaseModule(std::shared_ptr<const Database::IAnatomyDatabase> anatomyDatabase)
        : _database(std::move(anatomyDatabase)) {}

    std::span<const DatabaseType> GetAvailableDatabaseTypes() const override {
        return _database->GetAvailableDatabaseTypes();
    }
    // A type alone does not name a variant: `Male` exists as `UniversityMale` and as
    // `HighSchoolMale`. That choice is left to the wrapped database.
    const Database::IAnatomyDatabaseData* GetAnatomyDatabase(DatabaseType type) const override {
        return _database->GetAnatomyDatabase(type);
    }
    Database::ItemList GetAllAnatomyItems() const override { return _database->GetAllAnatomyItems(); }
    const Database::ItemMap& GetItemsForDatabaseType(DatabaseType type) const override {
        return _database->GetItemsForDatabaseType(type);
    }
    // A reference cannot say "not found", so the handling of an unknown id is up to the wrapped
    // database, too.
    const Database::AnatomyItem& GetItemData(std::int32_t id) const override { return _database->GetItemData(id); }
    const Database::AnatomySystem* GetSystemData(SystemType system, DatabaseType type) const override {
        return _database->GetSystemData(system, type);
    }
    const Database::SystemGroup& GetSystemGroup(const std::string& id) const override {
        return _database->GetSystemGroup(id);
    }
    bool HasSubparts(std::int32_t itemId) const override { return _database->HasSubparts(itemId); }
    // The vector belongs to the caller, but the systems it points to do not.
    std::vector<const Database::AnatomySystem*> GetAvailableSystems(DatabaseType type) const override {
        return _database->GetAvailableSystems(type);
    }
    const Database::ItemsByStringId& GetAnatomyItemsWithSameStringId(std::int32_t itemId) const override {
        return _database->GetAnatomyItemsWithSameStringId(itemId);
    }
    const Database::IAnatomyDatabaseData* GetAnatomyDatabaseForSystemGroupId(const std::string& id) const override {
        return _database->GetAnatomyDatabaseForSystemGroupId(id);
    }
    const Database::ISubpartDatabase& GetSubpartDatabase() const override { return _database->GetSubpartDatabase(); }
    bool IsSystemAvailable(SystemType system, DatabaseType type) const override {
        return _database->IsSystemAvailable(system, type);
    }
    bool IsSystemAvailableForLocation(SystemType system, DatabaseType type,
                                      Database::LocationType location) const override {
        return _database->IsSystemAvailableForLocation(system, type, location);
    }
    Database::EducationLevel GetEducationLevel() const override { return _database->GetEducationLevel(); }

private:
    // Shared ownership keeps the database alive as long as the module, and `const` limits the
    // module to its read-only methods.
    std::shared_ptr<const Database::IAnatomyDatabase> _database;
};

} // namespace Modules
