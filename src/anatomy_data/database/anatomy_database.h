/*
 * Declares the database that scenes query, which joins a fixed choice of education level and
 * database types to a shared factory of built variants. Only the level and the list of types are
 * answered from the configuration; the other queries go through the factory.
 */
#pragma once

#include "anatomy_data/database/anatomy_database_interfaces.h"

#include <memory>

namespace Database {

struct AnatomyDatabaseConfiguration {
    // The member hides the enumeration of the same name inside this struct, hence the qualified
    // type.
    Database::EducationLevel EducationLevel = Database::EducationLevel::University;
    std::vector<DatabaseType> DatabaseTypes; ///< In the order in which they are offered.
};

/// Answers every question about anatomy by choosing the right variant from its factory. It caches nothing.
/// A scene's anatomy presenter owns one.
class AnatomyDatabase : public IAnatomyDatabase {
public:
    // The factory must not be null, as the queries dereference it without a check.
    AnatomyDatabase(AnatomyDatabaseConfiguration config,
                    std::shared_ptr<const IAnatomyDatabaseFactory> databaseFactory);

    // A view into `_config`, valid only while this object lives.
    std::span<const DatabaseType> GetAvailableDatabaseTypes() const override { return _config.DatabaseTypes; }
    const IAnatomyDatabaseData* GetAnatomyDatabase(DatabaseType databaseType) const override;
    ItemList GetAllAnatomyItems() const override;
    const ItemMap& GetItemsForDatabaseType(DatabaseType databaseType) const override;
    const AnatomyItem& GetItemData(std::int32_t id) const override;
    const AnatomySystem* GetSystemData(SystemType systemType, DatabaseType databaseType) const override;
    const SystemGroup& GetSystemGroup(const std::string& id) const override;
    bool HasSubparts(std::int32_t itemId) const override;
    std::vector<const AnatomySystem*> GetAvailableSystems(DatabaseType databaseType) const override;
    const ItemsByStringId& GetAnatomyItemsWithSameStringId(std::int32_t itemId) const override;
    const IAnatomyDatabaseData* GetAnatomyDatabaseForSystemGroupId(const std::string& systemGroupId) const override;
    const ISubpartDatabase& GetSubpartDatabase() const override { return _databaseFactory->GetSubpartDatabase(); }
    bool IsSystemAvailable(SystemType systemType, DatabaseType databaseType) const override;
    bool IsSystemAvailableForLocation(SystemType systemType, DatabaseType databaseType,
                                      LocationType locationType) const override;
    EducationLevel GetEducationLevel() const override { return _config.EducationLevel; }

private:
    // For queries that cannot answer "none": it throws where `GetAnatomyDatabase` would return
    // null.
    const IAnatomyDatabaseData& Require(DatabaseType databaseType) const;

    AnatomyDatabaseConfiguration _config;
    // Sharing ownership keeps the built records, and so the pointers handed out, alive at least as
    // long as this object.
    std::shared_ptr<const IAnatomyDatabaseFactory> _databaseFactory;
};

} // namespace Database
