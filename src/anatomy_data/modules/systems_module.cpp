/*
 * Turns a list of systems into the spawnable ids of their groups, walking systems and then groups
 * in order and appending without removing repeats.
 */
#include "anatomy_data/modules/systems_module.h"

#include "anatomy_data/database/anatomy_database_helpers.h"

using namespace Engine;

namespace Modules {

std::vector<std::string> SpawnableIdsOfSystems(const Database::IAnatomyDatabase& database, const SystemList& systems,
                                               Database::DatabaseType databaseType,
                                               std::optional<Database::LocationType> location) {
    using namespace Database::AnatomyDatabaseHelpers;
    const Database::IAnatomyDatabaseData* data = database.GetAnatomyDatabase(databaseType);
    if (!data) throw std::out_of_range("There is no anatomy database for " + ToString(databaseType));

    std::vector<std::string> ids;
    for (const Database::SystemType system : systems) {
        for (const Database::SystemGroup* group : data->GetSystemGroupsForSystem(system)) {
            // Without a location, a group adds everything GetSpawnableIds lists. With one, it adds
            // a single id, or is skipped when HasLocation says it has no such location.
            if (!location)
                std::ranges::move(GetSpawnableIds(*group), std::back_inserter(ids));
            else if (HasLocation(*group, *location))
                ids.push_back(GetSpawnableIdForLocation(*group, *location));
        }
    }
    return ids;
}

} // namespace Modules
