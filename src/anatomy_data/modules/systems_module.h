#pragma once

#include "anatomy_data/modules/module_interfaces.h"
#include "anatomy_data/spawning/instance_provider.h"
#include "engine/reactive/subject.h"

namespace Modules {

/// The model parts of some systems, at one location or at all. A part that two of them share is listed twice.
std::vector<std::string> SpawnableIdsOfSystems(const Database::IAnatomyDatabase& database, const SystemList& systems,
                                               Database::DatabaseType databaseType,
                                               std::optional<Database::LocationType> location);

/// Shows each model part for as long as any system needs it. It does not know which systems are on, so its owner pairs
/// every activation with a deactivation. Hidden parts stay loaded. The provider and the database must outlive it.
template <class Collection>
class SystemsModule final : public Engine::Object, public ITypedSystemsModule<Collection> {
public:
    using Interfaces = InterfaceList<ITypedSystemsModule<Collection>>;

    SystemsModule(ObjectSpawner::ITypedInstanceProvider<Collection>& instanceProvider,
                  const Database::IAnatomyDatabase& anatomyDatabase, bool locationsEnabled)
        : _instanceProvider(instanceProvider), _anatomyDatabase(anatomyDatabase), _locationsEnabled(locationsEnabled) {}

    const ReferenceCounts& InstanceCollectionReferenceCount() const override { return _counts; }
    Engine::Observable<CollectionChange<Collection>> InstanceCollectionSetActive() const override { return _setActive; }

    /// If a load fails, so does the task, and nothing is shown or counted.
    Engine::Task<> SetSystemsActiveAsync(SystemList systems, Database::DatabaseType databaseType,
                                         Database::LocationType locationType) override {
        const auto collections = co_await _instanceProvider.RequestInstances(Ids(systems, databaseType, locationType));
        for (const Engine::Ref<Collection>& collection : collections) {
            if (!collection) continue;
            if (_counts[collection->StringId()] == 0) Show(collection, true);
            ++_counts[collection->StringId()];
        }
    }

    void SetSystemsInactive(const SystemList& systems, Database::DatabaseType databaseType,
                            Database::LocationType locationType) override {
        const auto collections = _instanceProvider.GetInstances(Ids(systems, databaseType, locationType));
        for (const Engine::Ref<Collection>& collection : collections) {
            if (!collection) continue;
            const std::string id = collection->StringId();
            if (_counts[id] == 1) Show(collection, false);
            _counts[id] = std::max(_counts[id] - 1, 0);
        }
    }

private:
    std::vector<std::string> Ids(const SystemList& systems, Database::DatabaseType databaseType,
                                 Database::LocationType locationType) const {
        return SpawnableIdsOfSystems(_anatomyDatabase, systems, databaseType,
                                     _locationsEnabled ? std::optional(locationType) : std::nullopt);
    }
    void Show(const Engine::Ref<Collection>& collection, bool active) {
        collection->SceneObject().SetActive(active);
        _setActive.OnNext({collection, active});
    }

    ObjectSpawner::ITypedInstanceProvider<Collection>& _instanceProvider;
    const Database::IAnatomyDatabase& _anatomyDatabase;
    bool _locationsEnabled;
    ReferenceCounts _counts;
    Engine::Subject<CollectionChange<Collection>> _setActive;
};

} // namespace Modules
