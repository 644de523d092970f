/*
 * Declares the modules that decide which systems are on show, how many there may be, and whether
 * their common node is visible. A switch enters the count-limited module, goes on to the systems
 * module behind it and from there to the typed one that handles the instances. Reads of the active
 * set, the database, the events and the reference counts are passed straight through, so both
 * layers report the same state. The queue belongs to the count-limited module alone and has to
 * follow the active set.
 */
#pragma once

#include "anatomy_data/modules/level_module.h"
#include "engine/reactive/subject.h"
#include "mobile/modules/mobile_module_interfaces.h"

#include <list>

namespace Mobile::Modules {

/// Which systems of which database are shown, and at which structure level. Found only as `ILevelModule`: callers
/// switch systems through the count-limited module in front of it. The module provider owns it.
class SystemsModule final : public Engine::Object, public ::Modules::ISystemsModule, public ::Modules::ILevelModule {
public:
    /// Shown after a switch of database that leaves nothing on.
    static Database::SystemType DefaultSystemType(Database::DatabaseType database);

    // Throws std::logic_error when the provider has no anatomy database module yet. Both arguments
    // are kept as references and must outlive this object.
    SystemsModule(const Common::Modules::IModuleProvider& moduleProvider,
                  ::Modules::ITypedSystemsModule<Collection>& systemsModule);

    // The live set, not a copy: a switch changes it, so copy it before walking it across one.
    const ::Modules::SystemSet& ActiveSystems() const override { return _activeSystems; }
    Database::DatabaseType ActiveDatabaseType() const override { return _activeDatabase; }
    Engine::Task<> SetSystemActiveAsync(Database::SystemType systemType, bool value) override;
    Engine::Task<> SetSystemsActiveAsync(::Modules::SystemList systems, Database::DatabaseType databaseType,
                                         Database::LocationType locationType, bool value) override;
    Engine::Task<> ToggleDatabaseTypeAsync(Database::DatabaseType databaseType) override;
    Engine::Observable<::Modules::SystemsChange> SystemsSetActive() const override { return _systemsSetActive; }
    const ::Modules::ReferenceCounts& InstanceCollectionReferenceCount() const override {
        return _systemsModule.InstanceCollectionReferenceCount();
    }
    const ::Modules::SystemLevels& SystemStructureLevels() const override { return _levels; }
    void UpdateStructureLevel(Database::SystemType system, std::int32_t level) override;

private:
    // Takes the list by value, since the coroutine can be suspended after the caller's own list is
    // gone.
    Engine::Task<> Show(::Modules::SystemList systems, Database::DatabaseType database,
                        Database::LocationType location);
    // A reference is enough here, as the call runs to its end without suspending.
    void Hide(const ::Modules::SystemList& systems, Database::DatabaseType database, Database::LocationType location);
    void RecordShownLevels(const ::Modules::SystemList& systems, Database::DatabaseType database);

    // Kept because the instance provider and the reset module are looked up at the time of use.
    // They may be registered after this module.
    const Common::Modules::IModuleProvider& _moduleProvider;
    ::Modules::ITypedSystemsModule<Collection>& _systemsModule;
    std::shared_ptr<::Modules::IAnatomyDatabaseModule> _anatomyDatabase;
    ::Modules::LevelModule<Collection, Item> _levelModule;
    ::Modules::SystemSet _activeSystems;
    ::Modules::SystemLevels _levels;
    // Changes only near the end of ToggleDatabaseTypeAsync, so during a switch it still names the
    // old database.
    Database::DatabaseType _activeDatabase = Database::DatabaseType::Male;
    Engine::Subject<::Modules::SystemsChange> _systemsSetActive;
    // Declared last and so destroyed first: the handler uses `_levelModule`, which must still
    // exist while the subscription does.
    Engine::CompositeDisposable _subscriptions;
};

/// Shows at most `MaxSystemCount` systems: a new one sends the oldest away. The cap comes from the device's memory or
/// from the room. The module provider owns it.
class CountLimitedSystemsModule final : public Engine::Object, public ICountLimitedSystemsModule {
public:
    using Interfaces = ::Modules::InterfaceList<ICountLimitedSystemsModule, ::Modules::ISystemsModule>;

    CountLimitedSystemsModule(const Common::Modules::IModuleProvider& moduleProvider,
                              std::shared_ptr<::Modules::ISystemsModule> systemsModule)
        : _moduleProvider(moduleProvider), _systemsModule(std::move(systemsModule)) {}

    // The oldest is at the front, and the front is what goes next when the cap is reached.
    const std::list<Database::SystemType>& SystemsQueue() const override { return _queue; }
    std::int32_t MaxSystemCount() const override { return _maxSystemCount; }
    Engine::Task<> SetMaxSystemCount(std::int32_t value) override;
    // Replaces the order only: nothing is shown or hidden, and the cap is not looked at. The
    // caller has to pass the systems that are really on, or the wrong one goes later.
    void SetSystemsQueue(const ::Modules::SystemList& systems) override {
        _queue.assign(systems.begin(), systems.end());
    }

    const ::Modules::SystemSet& ActiveSystems() const override { return _systemsModule->ActiveSystems(); }
    Database::DatabaseType ActiveDatabaseType() const override { return _systemsModule->ActiveDatabaseType(); }
    Engine::Task<> SetSystemActiveAsync(Database::SystemType systemType, bool value) override;
    Engine::Task<> SetSystemsActiveAsync(::Modules::SystemList systems, Database::DatabaseType databaseType,
                                         Database::LocationType locationType, bool value) override;
    Engine::Task<> ToggleDatabaseTypeAsync(Database::DatabaseType databaseType) override;
    Engine::Observable<::Modules::SystemsChange> SystemsSetActive() const override {
        return _systemsModule->SystemsSetActive();
    }
    const ::Modules::ReferenceCounts& InstanceCollectionReferenceCount() const override {
        return _systemsModule->InstanceCollectionReferenceCount();
    }

private:
    void Forget(Database::SystemType system);

    const Common::Modules::IModuleProvider& _moduleProvider;
    // Holds the real state. This class adds the queue and the cap to it.
    std::shared_ptr<::Modules::ISystemsModule> _systemsModule;
    // Names systems that are still loading as well as those on show, so it can be ahead of
    // ActiveSystems for a while.
    std::list<Database::SystemType> _queue;
    // At 0 nothing can be switched on: the first attempt throws until SetMaxSystemCount has run.
    std::int32_t _maxSystemCount = 0;
};

/// Shows or hides every system at once, without touching what is active.
class SystemsContainerModule final : public ISystemsContainerModule {
public:
    using Interfaces = ::Modules::InterfaceList<ISystemsContainerModule>;

    explicit SystemsContainerModule(Engine::Ref<Engine::Node> sceneObject) : _sceneObject(std::move(sceneObject)) {}

    bool IsVisible() const override { return _sceneObject && _sceneObject->IsActiveSelf(); }
    void SetVisible(bool value) override {
        if (_sceneObject) _sceneObject->SetActive(value);
    }

private:
    // May be empty. Then IsVisible says false and SetVisible does nothing.
    Engine::Ref<Engine::Node> _sceneObject;
};

} // namespace Mobile::Modules
