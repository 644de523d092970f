/*
 * Keeps which anatomy systems are shown, at which level and from which database, and limits how
 * many there may be. A request goes through the count-limited module, which first settles its
 * queue, oldest at the front, and then calls the inner module. That one has the typed systems
 * module show or hide the systems, records their levels and announces the change. The queue and
 * the set of active systems are separate, so a change here must keep both in step. The cap has to
 * be set before the first system is switched on.
 */
#include "mobile/modules/systems_modules.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
using namespace Engine;

namespace Mobile::Modules {

using Database::DatabaseType;
using Database::LocationType;
using Database::SystemType;
using ::Modules::SystemList;
namespace Helpers = Database::AnatomyDatabaseHelpers;

// The mobile systems module.

SystemType SystemsModule::DefaultSystemType(DatabaseType database) {
    switch (database) {
    case DatabaseType::Male:
    case DatabaseType::Female: return SystemType::Skeletal;
    case DatabaseType::Microanatomy: return SystemType::Eye;
    default: return SystemType::None;
    }
}

SystemsModule::SystemsModule(const Common::Modules::IModuleProvider& moduleProvider,
                             ::Modules::ITypedSystemsModule<Collection>& systemsModule)
    : _moduleProvider(moduleProvider),
      _systemsModule(systemsModule),
      _anatomyDatabase(moduleProvider.GetModule<::Modules::IAnatomyDatabaseModule>()) {
    // The pointer is used on the next line and in later calls, so construction ends here when the
    // module is not registered yet.
    if (!_anatomyDatabase) throw std::logic_error("The anatomy database module comes before the systems module");
    // Every system of the databases that are present gets an entry at level 0, before it is ever
    // shown. A system that two databases list keeps the first entry, as try_emplace does not
    // overwrite.
    for (const DatabaseType type : _anatomyDatabase->GetAvailableDatabaseTypes())
        if (const auto* data = _anatomyDatabase->GetAnatomyDatabase(type))
            for (const auto& [system, record] : data->GetAnatomySystems()) _levels.try_emplace(system, 0);
    // A change can come without a collection, hence the test in the handler. The handler holds
    // `this`, so the subscription is tied to the module's own `_subscriptions`.
    _systemsModule.InstanceCollectionSetActive()
        .Subscribe([this](const ::Modules::CollectionChange<Collection>& change) {
            if (change.collection) _levelModule.ResetStructureLevel(*change.collection);
        })
        .AddTo(_subscriptions);
}

// Works on the database on show. A system of another database needs the plural call, which takes
// the database as an argument.
Task<> SystemsModule::SetSystemActiveAsync(SystemType systemType, bool value) {
    return SetSystemsActiveAsync({systemType}, _activeDatabase, LocationType::None, value);
}

// `_activeSystems` changes only after Show or Hide is done, so whoever hears SystemsSetActive
// during the switch still reads the earlier set. If Show throws, the set stays as it was.
Task<> SystemsModule::SetSystemsActiveAsync(SystemList systems, DatabaseType databaseType, LocationType locationType,
                                            bool value) {
    // Nothing to show hides nothing: not even the microanatomy system that a new one would replace.
    if (systems.empty()) co_return;
    if (value)
        co_await Show(systems, databaseType, locationType);
    else
        Hide(systems, databaseType, locationType);
    if (value && _activeDatabase == DatabaseType::Microanatomy) {
        // One microanatomy system at a time: the new one is shown before the old one goes. One shown again stays, as
        // the new call counts its parts once more.
        const SystemList earlier(_activeSystems.begin(), _activeSystems.end());
        // With Eye on and a second system asked for, `earlier` holds Eye alone: it is hidden and
        // erased, and the loop below adds the second. With Eye asked for again, it is erased here
        // and put back below.
        Hide(earlier, databaseType, locationType);
        for (const SystemType system : earlier) _activeSystems.erase(system);
    }
    for (const SystemType system : systems)
        if (value)
            _activeSystems.insert(system);
        else
            _activeSystems.erase(system);
}

// Takes along the systems that the new database has too, and drops the rest. With Skeletal and
// another system on, and only Skeletal in the new database, Skeletal stays on; if neither were
// there, the default system would come instead.
Task<> SystemsModule::ToggleDatabaseTypeAsync(DatabaseType databaseType) {
    // A copy with the answer for each system, because the last loop erases from `_activeSystems`
    // while it walks this list.
    std::vector<std::pair<SystemType, bool>> previous;
    for (const SystemType system : _activeSystems)
        previous.emplace_back(system, _anatomyDatabase->IsSystemAvailable(system, databaseType));
    // The old systems go under the old database, which `_activeDatabase` still names at this
    // point.
    Hide(SystemList(_activeSystems.begin(), _activeSystems.end()), _activeDatabase, LocationType::None);
    SystemList available;
    for (const auto& [system, isAvailable] : previous)
        if (isAvailable) available.push_back(system);
    co_await Show(available, databaseType, LocationType::None);
    for (const auto& [system, isAvailable] : previous)
        if (isAvailable)
            _activeSystems.insert(system);
        else
            _activeSystems.erase(system);
    // Set before the default system is shown, since SetSystemsActiveAsync reads it to decide
    // whether the microanatomy rule applies.
    _activeDatabase = databaseType;
    if (_activeSystems.empty())
        co_await SetSystemsActiveAsync({DefaultSystemType(databaseType)}, databaseType, LocationType::None, true);
}

// Collects the instances of all the system's groups and sets their level in one call. A system
// that the active database lacks, or that has no levels, changes nothing, `_levels` included.
void SystemsModule::UpdateStructureLevel(SystemType system, std::int32_t level) {
    const auto* record = _anatomyDatabase->GetSystemData(system, _activeDatabase);
    if (!record || !Helpers::IsLevelable(*record)) return;
    const auto instances = _moduleProvider.GetModule<IInstanceProviderModule>();
    std::vector<Ref<Collection>> collections;
    for (const Database::SystemGroup* group : record->SystemGroups)
        for (const Ref<Collection>& collection : instances->GetInstances(Helpers::GetSpawnableIds(*group)))
            if (collection) collections.push_back(collection);
    _levelModule.UpdateStructureLevel(collections, system, level);
    _levels[system] = level;
}

Task<> SystemsModule::Show(SystemList systems, DatabaseType database, LocationType location) {
    co_await _systemsModule.SetSystemsActiveAsync(systems, database, location);
    // Recorded before the event, so that a subscriber who reads SystemStructureLevels finds the
    // new value.
    RecordShownLevels(systems, database);
    _systemsSetActive.OnNext({systems, database, location, true});
}

// Does not suspend, unlike Show, so a caller can change the active set straight after it.
void SystemsModule::Hide(const SystemList& systems, DatabaseType database, LocationType location) {
    if (systems.empty()) return;
    // While they are still on, so that what they share with the systems that stay is told apart.
    if (const auto reset = _moduleProvider.GetModule<IResetModule>()) reset->ResetEditedItemsForSystems(systems);
    _systemsModule.SetSystemsInactive(systems, database, location);
    RecordShownLevels(systems, database);
    _systemsSetActive.OnNext({systems, database, location, false});
}

// Runs after showing and after hiding, so a system with levels starts from 1 each time it comes
// on. One without levels keeps the entry it had.
void SystemsModule::RecordShownLevels(const SystemList& systems, DatabaseType database) {
    for (const SystemType system : systems)
        if (const auto* record = _anatomyDatabase->GetSystemData(system, database);
            record && Helpers::IsLevelable(*record))
            _levels[system] = 1;
}

// The count-limited module.

Task<> CountLimitedSystemsModule::SetSystemActiveAsync(SystemType systemType, bool value) {
    if (!value) {
        Forget(systemType);
        co_return co_await _systemsModule->SetSystemActiveAsync(systemType, false);
    }
    // At the cap the oldest goes before the new one is loaded. With a cap of 3 and A, B, C in the
    // queue, asking for D hides A and leaves B, C, D.
    if (std::int32_t(_queue.size()) >= _maxSystemCount) {
        // An empty queue reaches the cap only when the cap is 0 or less, and it is 0 until
        // SetMaxSystemCount has run.
        if (_queue.empty()) throw std::logic_error("The cap on shown systems is not set yet");
        const SystemType oldest = _queue.front();
        _queue.pop_front();
        co_await _systemsModule->SetSystemActiveAsync(oldest, false);
        _queue.push_back(systemType);
    } else {
        // The place is taken before the system loads, so a call that arrives meanwhile already
        // counts it.
        _queue.push_back(systemType);
        // The systems module lets the earlier microanatomy system go by itself; with none before, nothing goes.
        if (Helpers::IsMicroanatomySystem(systemType) && _queue.size() > 1) _queue.pop_front();
    }
    try {
        co_await _systemsModule->SetSystemActiveAsync(systemType, true);
    } catch (...) {
        // A system that could not be shown does not hold a place that another could take.
        Forget(systemType);
        // The caller still gets the error. A system that was sent away above to make room does not
        // come back.
        throw;
    }
}

Task<> CountLimitedSystemsModule::SetSystemsActiveAsync(SystemList systems, DatabaseType databaseType,
                                                        LocationType locationType, bool value) {
    if (value) {
        // A list sends nothing away: it fits as a whole, or the call throws before anything has
        // changed. With a cap of 6 and four in the queue, two more fit, and three would make 7 and
        // throw.
        if (std::int32_t(_queue.size() + systems.size()) > _maxSystemCount)
            throw std::logic_error(
                fmt::format("{} more systems would pass the cap of {}", systems.size(), _maxSystemCount));
        _queue.insert(_queue.end(), systems.begin(), systems.end());
    } else {
        for (const SystemType system : systems) Forget(system);
    }
    co_await _systemsModule->SetSystemsActiveAsync(std::move(systems), databaseType, locationType, value);
}

Task<> CountLimitedSystemsModule::ToggleDatabaseTypeAsync(DatabaseType databaseType) {
    const auto database = _moduleProvider.GetModule<::Modules::IAnatomyDatabaseModule>();
    // The inner module switches these off, so they give up their places. Those that the new
    // database has keep both place and age.
    for (const SystemType system : SystemList(ActiveSystems().begin(), ActiveSystems().end()))
        if (!database->IsSystemAvailable(system, databaseType)) Forget(system);
    co_await _systemsModule->ToggleDatabaseTypeAsync(databaseType);
    // The inner module may have put its default system on by itself, which the queue has not heard
    // of. With an empty queue and Skeletal on, 0 is less than 1, and Skeletal is added.
    if (_queue.size() < ActiveSystems().size())
        for (const SystemType system : ActiveSystems())
            if (!std::ranges::count(_queue, system)) _queue.push_back(system);
}

Task<> CountLimitedSystemsModule::SetMaxSystemCount(std::int32_t value) {
    if (value < std::int32_t(_queue.size())) {
        // Takes the surplus from the front: five in the queue and a new cap of 3 give 5 - 3 = 2,
        // so the two oldest go.
        const SystemList oldest(_queue.begin(), std::next(_queue.begin(), std::ptrdiff_t(_queue.size()) - value));
        co_await SetSystemsActiveAsync(oldest, ActiveDatabaseType(), LocationType::None, false);
    }
    // Stored after the wait, so the old cap holds until the surplus is gone.
    _maxSystemCount = value;
}

// A system that is not in the queue is no error, so callers need not ask first.
void CountLimitedSystemsModule::Forget(SystemType system) {
    if (const auto found = std::ranges::find(_queue, system); found != _queue.end()) _queue.erase(found);
}

} // namespace Mobile::Modules
