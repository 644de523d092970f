/*
 * Translates between spawnable ids and the typed components on the part roots. Requests go through
 * the database, which turns ids into files, and on to the spawner, which loads and keeps the
 * copies. Lookups and releases skip the database and ask the spawner directly, since it knows the
 * ids of what it has spawned.
 */
#pragma once

#include "anatomy_data/spawning/instance_provider.h"
#include "anatomy_data/spawning/spawnable_instance_provider.h"
#include "engine/text/unicode.h"

namespace ObjectSpawner {

/// The face of the loader chain: each part as the `T` on its root. It owns the links below it, so
/// `TypedSpawnableInstanceProvider<Views::IMeshItemInstanceCollection> parts{SpawnableDatabase(pack)}` is a whole
/// chain.
template <class T>
class TypedSpawnableInstanceProvider final : public Engine::Object, public ITypedInstanceProvider<T> {
public:
    explicit TypedSpawnableInstanceProvider(
        SpawnableDatabase spawnableDatabase,
        std::shared_ptr<IObjectInstanceProvider> objects = std::make_shared<AddressableObjectInstanceProvider>())
        : _spawnableDatabase(std::move(spawnableDatabase)), _spawner(std::move(objects)) {}

    Engine::Task<Engine::Ref<T>> RequestInstance(std::string id) override {
        // The database drops an unknown id, which leaves the list empty; hence the check before
        // `front`.
        const auto instances = co_await RequestInstances({id});
        co_return instances.empty() ? nullptr : instances.front();
    }
    Engine::Task<std::vector<Engine::Ref<T>>> RequestInstances(SpawnableIds ids) override {
        const auto roots = co_await _spawner.RequestInstancesAsync(_spawnableDatabase.GetSpawnables(ids));
        std::vector<Engine::Ref<T>> instances;
        // A root without a `T` gives an empty entry and is not left out, so the result is as long
        // as the list of known ids.
        for (const Engine::Ref<Engine::Node>& root : roots) instances.push_back(ComponentOf(root));
        co_return instances;
    }
    Engine::Ref<T> GetInstance(const std::string& id) override { return ComponentOf(_spawner.GetInstance(id)); }
    std::vector<Engine::Ref<T>> GetInstances(const SpawnableIds& ids) override {
        std::vector<Engine::Ref<T>> instances;
        // Blank ids are dropped, but parts that are not spawned stay as empty entries: {"a", "",
        // "b"} with only "a" spawned gives two entries, the second empty.
        for (const std::string& id : ids)
            if (!Engine::Unicode::IsBlank(id)) instances.push_back(GetInstance(id));
        return instances;
    }
    // The result can be dropped, because the spawner keeps the copies until they are released.
    Engine::Task<> PreloadInstances(SpawnableIds ids) override { co_await RequestInstances(std::move(ids)); }
    void ReleaseInstances(const SpawnableIds& ids) override { _spawner.ReleaseInstances(ids); }

private:
    static Engine::Ref<T> ComponentOf(const Engine::Ref<Engine::Node>& root) { return root ? root->Get<T>() : nullptr; }

    SpawnableDatabase _spawnableDatabase;
    SpawnableInstanceProvider _spawner;
};

} // namespace ObjectSpawner
