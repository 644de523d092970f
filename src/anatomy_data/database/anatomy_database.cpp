/*
 * Turns questions about anatomy into a variant and passes that, with the factory, to the shared
 * helpers. Questions that name a database type combine it with the configured education level,
 * mostly through `Require`. Item ids and group ids carry their variant in themselves, so they can
 * reach one outside the configuration. Returned references and pointers lead to records held by
 * the built variants, not to copies.
 */
#include "anatomy_data/database/anatomy_database.h"

#include "anatomy_data/database/anatomy_database_helpers.h"

namespace Database {

namespace Helpers = AnatomyDatabaseHelpers;

AnatomyDatabase::AnatomyDatabase(AnatomyDatabaseConfiguration config,
                                 std::shared_ptr<const IAnatomyDatabaseFactory> databaseFactory)
    : _config(std::move(config)), _databaseFactory(std::move(databaseFactory)) {}

// A variant without a table gives null here, whereas `Require` throws; a level and type that have
// no variant at all throw in both.
const IAnatomyDatabaseData* AnatomyDatabase::GetAnatomyDatabase(DatabaseType databaseType) const {
    return Helpers::GetAnatomyDatabase(*_databaseFactory, _config.EducationLevel, databaseType);
}

ItemList AnatomyDatabase::GetAllAnatomyItems() const {
    std::vector<DatabaseVariant> variants;
    // All variants are resolved before any item is gathered. The items then follow the configured
    // order of types, and a type listed twice yields its items twice.
    for (const DatabaseType type : _config.DatabaseTypes)
        variants.push_back(Helpers::GetDatabaseVariant(_config.EducationLevel, type));
    return Helpers::GetAllItemsForVariants(*_databaseFactory, variants);
}

const ItemMap& AnatomyDatabase::GetItemsForDatabaseType(DatabaseType databaseType) const {
    return Require(databaseType).GetAnatomyItems();
}

const AnatomyItem& AnatomyDatabase::GetItemData(std::int32_t id) const {
    return Helpers::GetAnatomyItemData(*_databaseFactory, id);
}

const AnatomySystem* AnatomyDatabase::GetSystemData(SystemType systemType, DatabaseType databaseType) const {
    const auto& systems = Require(databaseType).GetAnatomySystems();
    // Null means only that the variant lacks this system; a variant without a table has already
    // thrown in `Require`.
    const auto found = systems.find(systemType);
    return found == systems.end() ? nullptr : &found->second;
}

const SystemGroup& AnatomyDatabase::GetSystemGroup(const std::string& id) const {
    return Helpers::GetSystemGroup(*_databaseFactory, id);
}

bool AnatomyDatabase::HasSubparts(std::int32_t itemId) const {
    // The subpart table is keyed by item id across variants, so no variant has to be chosen.
    return GetSubpartDatabase().GetSubparts().contains(itemId);
}

std::vector<const AnatomySystem*> AnatomyDatabase::GetAvailableSystems(DatabaseType databaseType) const {
    std::vector<const AnatomySystem*> systems;
    for (const auto& [type, system] : Require(databaseType).GetAnatomySystems()) systems.push_back(&system);
    return systems;
}

const ItemsByStringId& AnatomyDatabase::GetAnatomyItemsWithSameStringId(std::int32_t itemId) const {
    // Only the block of the id counts: 250,017 gives the index of `UniversityFemale`, whether or
    // not that item exists.
    const DatabaseVariant variant = Helpers::GetDatabaseVariantFromItemId(itemId);
    return Helpers::RequireAnatomyDatabase(*_databaseFactory, variant).GetAnatomyItemsByStringId();
}

const IAnatomyDatabaseData*
AnatomyDatabase::GetAnatomyDatabaseForSystemGroupId(const std::string& systemGroupId) const {
    return Helpers::GetAnatomyDatabaseForSystemGroupId(*_databaseFactory, systemGroupId);
}

bool AnatomyDatabase::IsSystemAvailable(SystemType systemType, DatabaseType databaseType) const {
    const AnatomySystem* system = GetSystemData(systemType, databaseType);
    return system && !system->SystemGroups.empty();
}

bool AnatomyDatabase::IsSystemAvailableForLocation(SystemType systemType, DatabaseType databaseType,
                                                   LocationType locationType) const {
    const AnatomySystem* system = GetSystemData(systemType, databaseType);
    return system && Helpers::HasLocation(*system, locationType);
}

const IAnatomyDatabaseData& AnatomyDatabase::Require(DatabaseType databaseType) const {
    const DatabaseVariant variant = Helpers::GetDatabaseVariant(_config.EducationLevel, databaseType);
    return Helpers::RequireAnatomyDatabase(*_databaseFactory, variant);
}

} // namespace Database
