#pragma once

#include "anatomy_data/spawning/object_instance_provider.h"

namespace ObjectSpawner {

/// Keeps at most one copy of each model part, however many ask for it and whenever. Nothing is counted: one release
/// destroys the copy.
class SpawnableInstanceProvider final : public Engine::Object {
public:
    explicit SpawnableInstanceProvider(std::shared_ptr<IObjectInstanceProvider> objectInstanceProvider)
        : _objectInstanceProvider(std::move(objectInstanceProvider)) {}

    /// The root of each, in order. If a load fails, so do this request and those that waited for it; nothing of it is
    /// spawned, and it can be asked for again.
    Engine::Task<std::vector<Engine::Ref<Engine::Node>>>
    RequestInstancesAsync(std::vector<AddressableSpawnable> spawnables);
    /// Empty unless it is spawned. Never loads.
    Engine::Ref<Engine::Node> GetInstance(const std::string& id) const;
    /// Skips what is not spawned, and so also what is still loading.
    void ReleaseInstances(const std::vector<std::string>& ids);

private:
    struct SpawnableInstance {
        AddressableSpawnable reference;
        Engine::Ref<Engine::Node> sceneObject;
    };
    /// Starts to load whatever is neither there nor under way, and gives everything there is to wait for.
    std::vector<Engine::Task<>> StartMissing(const std::vector<AddressableSpawnable>& spawnables);
    Engine::Task<> RunBatch(std::vector<AddressableSpawnable> batch, Engine::TaskSource<> done);
    Engine::Task<> LoadAndSpawn(std::vector<AddressableSpawnable> batch);

    std::shared_ptr<IObjectInstanceProvider> _objectInstanceProvider;
    std::unordered_map<std::string, SpawnableInstance> _spawnedItems;
    std::unordered_map<std::string, Engine::Task<>> _waitingToSpawn;
};

} // namespace ObjectSpawner
