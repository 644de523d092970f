#pragma once

#include "anatomy_data/spawning/instance_provider.h"
#include "anatomy_data/spawning/spawnable_instance_provider.h"
#include "engine/text/unicode.h"

namespace ObjectSpawner {

/// The face of the loader chain: each part as the `T` on its root. It owns the links below it, so
/// `TypedSpawnableInstanceProvider<Views::IMeshItemInstanceCollection> parts{SpawnableDatabase(pack)}` is a whole
/// chain.
template <class T>
class TypedSpawnableInstanceProvider final : public Object, public ITypedInstanceProvider<T> {
public:
    explicit TypedSpawnableInstanceProvider(
        SpawnableDatabase spawnableDatabase,
        std::shared_ptr<IObjectInstanceProvider> objects = std::make_shared<AddressableObjectInstanceProvider>())
        : _spawnableDatabase(std::move(spawnableDatabase)), _spawner(std::move(objects)) {}

    Task<Ref<T>> RequestInstance(std::string id) override {
        const auto instances = co_await RequestInstances({id});
        co_return instances.empty() ? nullptr : instances.front();
    }
    Task<std::vector<Ref<T>>> RequestInstances(SpawnableIds ids) override {
        const auto roots = co_await _spawner.RequestInstancesAsync(_spawnableDatabase.GetSpawnables(ids));
        std::vector<Ref<T>> instances;
        for (const Ref<Node>& root : roots) instances.push_back(ComponentOf(root));
        co_return instances;
    }
    Ref<T> GetInstance(const std::string& id) override { return ComponentOf(_spawner.GetInstance(id)); }
    std::vector<Ref<T>> GetInstances(const SpawnableIds& ids) override {
        std::vector<Ref<T>> instances;
        for (const std::string& id : ids)
            if (!Unicode::IsBlank(id)) instances.push_back(GetInstance(id));
        return instances;
    }
    Task<> PreloadInstances(SpawnableIds ids) override { co_await RequestInstances(std::move(ids)); }
    void ReleaseInstances(const SpawnableIds& ids) override { _spawner.ReleaseInstances(ids); }

private:
    static Ref<T> ComponentOf(const Ref<Node>& root) { return root ? root->Get<T>() : nullptr; }

    SpawnableDatabase _spawnableDatabase;
    SpawnableInstanceProvider _spawner;
};

} // namespace ObjectSpawner
