#pragma once

#include "engine/core/files.h"

#include <map>

namespace Database {
class ContentPack;
}

namespace ObjectSpawner {

/// A model part that can be loaded. Several may share a file, and are still loaded and released apart.
struct AddressableSpawnable {
    std::string id;
    Engine::Path file;
};

/// The model parts by their spawnable ids. A plain value.
class SpawnableDatabase {
public:
    /// Throws `std::invalid_argument` if an id is there twice.
    explicit SpawnableDatabase(const std::vector<AddressableSpawnable>& spawnables);
    explicit SpawnableDatabase(const Database::ContentPack& pack);

    /// Null for an unknown id.
    const AddressableSpawnable* GetSpawnable(const std::string& id) const;
    /// Leaves out the unknown ones.
    std::vector<AddressableSpawnable> GetSpawnables(const std::vector<std::string>& ids) const;

private:
    std::map<std::string, AddressableSpawnable> _byId;
};

} // namespace ObjectSpawner
