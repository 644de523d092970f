#pragma once

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"

namespace ObjectSpawner {

using SpawnableIds = std::vector<std::string>;

class IInstanceProvider {
public:
    virtual ~IInstanceProvider() = default;
    virtual Engine::Task<> PreloadInstances(SpawnableIds ids) = 0;
    virtual void ReleaseInstances(const SpawnableIds& ids) = 0;
};

/// Model parts by their spawnable ids, each as a `T`. A part arrives inactive.
template <class T>
class ITypedInstanceProvider : public IInstanceProvider {
public:
    /// Empty for an unknown id.
    virtual Engine::Task<Engine::Ref<T>> RequestInstance(std::string id) = 0;
    /// Leaves out unknown ids, and keeps repeats.
    virtual Engine::Task<std::vector<Engine::Ref<T>>> RequestInstances(SpawnableIds ids) = 0;
    /// Empty unless it is spawned. Never loads.
    virtual Engine::Ref<T> GetInstance(const std::string& id) = 0;
    /// `GetInstance` of each id that is not blank.
    virtual std::vector<Engine::Ref<T>> GetInstances(const SpawnableIds& ids) = 0;
};

} // namespace ObjectSpawner

namespace Utilities::InstanceProviderExtensions {

template <class T>
Engine::Ref<T> GetSystemGroupInstanceCollectionForLocation(ObjectSpawner::ITypedInstanceProvider<T>& provider,
                                                           const Database::SystemGroup& systemGroup,
                                                           Database::LocationType locationType) {
    return provider.GetInstance(Database::AnatomyDatabaseHelpers::GetSpawnableIdForLocation(systemGroup, locationType));
}

/// One for each of the group's locations; empty where the part is not spawned.
template <class T>
std::vector<Engine::Ref<T>> GetSystemGroupInstanceCollections(ObjectSpawner::ITypedInstanceProvider<T>& provider,
                                                              const Database::SystemGroup& systemGroup) {
    return provider.GetInstances(Database::AnatomyDatabaseHelpers::GetSpawnableIds(systemGroup));
}

} // namespace Utilities::InstanceProviderExtensions
