/*
 * Indexes the loadable parts by id when constructed, from a list or from a content pack, and
 * answers lookups from that map.
 */
#include "anatomy_data/spawning/spawnable_database.h"

#include "anatomy_data/pack/content_pack.h"

namespace ObjectSpawner {

SpawnableDatabase::SpawnableDatabase(const std::vector<AddressableSpawnable>& spawnables) {
    for (const AddressableSpawnable& spawnable : spawnables)
        if (!_byId.emplace(spawnable.id, spawnable).second)
            throw std::invalid_argument(fmt::format("The spawnable \"{}\" is listed twice", spawnable.id));
}

SpawnableDatabase::SpawnableDatabase(const Database::ContentPack& pack) {
    for (const std::string& id : pack.SpawnableIds()) _byId[id] = {id, pack.File(id)};
}

// The pointer leads into the map, so it must not outlive this database.
const AddressableSpawnable* SpawnableDatabase::GetSpawnable(const std::string& id) const {
    const auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : &found->second;
}

std::vector<AddressableSpawnable> SpawnableDatabase::GetSpawnables(const std::vector<std::string>& ids) const {
    std::vector<AddressableSpawnable> spawnables;
    // Order and repeats are kept, but positions may shift: for {a, x, a} with x unknown the result
    // is {a, a}.
    for (const std::string& id : ids)
        if (const AddressableSpawnable* spawnable = GetSpawnable(id)) spawnables.push_back(*spawnable);
    return spawnables;
}

} // namespace ObjectSpawner
