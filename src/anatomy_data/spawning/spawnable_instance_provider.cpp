/*
 * Loads and spawns the parts that are missing, and lets overlapping requests share the work. A
 * request starts one batch for whatever is neither spawned nor under way, then waits for that
 * batch and for those of others that it depends on. `_waitingToSpawn` holds an id while its batch
 * runs, and `_spawnedItems` holds it once the whole batch is built.
 */
#include "anatomy_data/spawning/spawnable_instance_provider.h"

#include "engine/tasks/waits.h"

using namespace Engine;

namespace ObjectSpawner {
namespace {

/// A large system is built over several frames, so that none of them is late.
constexpr std::size_t NodesPerFrame = 120;

// Drops the result, so that loads can be awaited together as plain tasks; a failure still passes
// through the `co_await`.
Task<> EndOf(Task<ObjectTemplate> load) {
    co_await load;
}

} // namespace

Task<std::vector<Ref<Node>>>
SpawnableInstanceProvider::RequestInstancesAsync(std::vector<AddressableSpawnable> spawnables) {
    // A part that was there at first may be released while the others load; then it is fetched again.
    for (auto pending = StartMissing(spawnables); !pending.empty(); pending = StartMissing(spawnables))
        co_await WhenAll(pending);

    // The last `StartMissing` found every part present, and nothing is awaited since, so no root
    // here is empty.
    std::vector<Ref<Node>> roots;
    for (const AddressableSpawnable& spawnable : spawnables) roots.push_back(GetInstance(spawnable.id));
    co_return roots;
}

std::vector<Task<>> SpawnableInstanceProvider::StartMissing(const std::vector<AddressableSpawnable>& spawnables) {
    const TaskSource<> done;
    std::vector<AddressableSpawnable> batch;
    std::vector<Task<>> pending;
    for (const AddressableSpawnable& spawnable : spawnables) {
        if (GetInstance(spawnable.id)) continue;
        // All new ids of this call share the one `done` task. An id repeated in the list, or
        // already loading for another request, finds the existing entry and is not loaded twice.
        const auto [flight, isNew] = _waitingToSpawn.try_emplace(spawnable.id, done.GetTask());
        if (isNew) batch.push_back(spawnable);
        pending.push_back(flight->second);
    }
    // The ids are entered before the batch starts, because `RunBatch` erases them when it ends.
    // Its own task is dropped; the outcome reaches the waiters through `done`.
    if (!batch.empty()) RunBatch(std::move(batch), done);
    return pending;
}

Task<> SpawnableInstanceProvider::RunBatch(std::vector<AddressableSpawnable> batch, TaskSource<> done) {
    std::exception_ptr failure;
    try {
        co_await LoadAndSpawn(batch);
    } catch (...) {
        failure = std::current_exception();
        for (const AddressableSpawnable& spawnable : batch) _objectInstanceProvider->Release(spawnable);
    }
    // Must come before `done` is completed: a waiter that resumes calls `StartMissing` again, and
    // an entry still there would give it this finished task instead of a new load.
    for (const AddressableSpawnable& spawnable : batch) _waitingToSpawn.erase(spawnable.id);
    failure ? done.SetError(failure) : done.SetResult();
}

Task<> SpawnableInstanceProvider::LoadAndSpawn(std::vector<AddressableSpawnable> batch) {
    std::vector<Task<ObjectTemplate>> loads;
    std::vector<Task<>> ends;
    for (const AddressableSpawnable& spawnable : batch)
        ends.push_back(EndOf(loads.emplace_back(_objectInstanceProvider->LoadAssetAsync(spawnable))));
    co_await WhenAll(std::move(ends));

    std::vector<Ref<Node>> copies;
    std::size_t nodesThisFrame = 0;
    for (const Task<ObjectTemplate>& load : loads) {
        const ObjectTemplate original = load.Result();
        // Parts of 50, 60 and 40 nodes: the first two make 110, the third would make 150, so it
        // waits a frame and the count restarts at 40. A part is never split, so one of 200 nodes
        // is built whole after a wait.
        if (nodesThisFrame + original.nodeCount > NodesPerFrame) {
            nodesThisFrame = 0;
            co_await NextFrame();
        }
        nodesThisFrame += original.nodeCount;
        copies.emplace_back(_objectInstanceProvider->Instantiate(original));
    }
    co_await NextFrame(); // Whoever asked has work of its own to do on them.
    // Until this line the batch cannot be found by `GetInstance` or released.
    for (std::size_t i = 0; i < batch.size(); ++i) _spawnedItems[batch[i].id] = {batch[i], copies[i]};
}

Ref<Node> SpawnableInstanceProvider::GetInstance(const std::string& id) const {
    const auto found = _spawnedItems.find(id);
    return found == _spawnedItems.end() ? nullptr : found->second.sceneObject;
}

void SpawnableInstanceProvider::ReleaseInstances(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        const auto found = _spawnedItems.find(id);
        // If the provider reports that the part was not loaded, the entry and its copy stay.
        if (found == _spawnedItems.end() || !_objectInstanceProvider->Release(found->second.reference)) continue;
        // Taken out first, because erasing the entry invalidates `found`.
        const Ref<Node> copy = found->second.sceneObject;
        _spawnedItems.erase(found);
        if (copy) _objectInstanceProvider->Destroy(*copy);
    }
}

} // namespace ObjectSpawner
