/*
 * Turns the device's memory into a cap on shown systems, and gives back what a switched-off system
 * leaves behind when memory is short. The constructor subscribes to the systems module, and a
 * switch-off then runs Release, which picks parts by reference count, destroys the materials of
 * groups that lost all their parts, and hands the ids to the instance provider. The ids from
 * FirstSpawnableIds are exempt; the model loader preloads the same ones, so both must go on using
 * that function.
 */
#include "mobile/modules/memory_management_module.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "engine/assets/unused_assets.h"
#include "engine/core/log.h"
#include "engine/devices/system_info.h"
using namespace Engine;

namespace Mobile::Modules {

namespace Helpers = Database::AnatomyDatabaseHelpers;

// The first row whose limit lies above the memory wins, so the table must stay in ascending order.
// The test is strict: 1,999 MB gives 2, 2,000 MB gives 3, and 4,500 MB passes every row and gives
// 15.
std::int32_t MaxSystemCountFor(std::int32_t megabytes) {
    // No device gets 6.
    constexpr std::pair<std::int32_t, std::int32_t> Classes[] = {{2000, 2}, {2500, 3}, {3000, 4},
                                                                 {3500, 5}, {4000, 7}, {4500, 8}};
    for (const auto [below, cap] : Classes)
        if (megabytes < below) return cap;
    return 15;
}

std::vector<std::string> FirstSpawnableIds(const Database::IAnatomyDatabase& database) {
    std::vector<std::string> ids;
    for (const Database::DatabaseType type : database.GetAvailableDatabaseTypes()) {
        const auto* data = database.GetAnatomyDatabase(type);
        if (!data) continue;
        // Microanatomy gives the first part of its first system's first group, the other databases
        // the torso part of their first skeletal group. A database without such a group adds
        // nothing, so the result can be shorter than the list of types.
        if (type == Database::DatabaseType::Microanatomy) {
            const auto& systems = data->GetAnatomySystems();
            if (systems.empty() || systems.begin()->second.SystemGroups.empty()) continue;
            const auto spawnables = Helpers::GetSpawnableIds(*systems.begin()->second.SystemGroups.front());
            if (!spawnables.empty()) ids.push_back(spawnables.front());
        } else if (const auto* skeleton = database.GetSystemData(Database::SystemType::Skeletal, type);
                   skeleton && !skeleton->SystemGroups.empty()) {
            ids.push_back(
                Helpers::GetSpawnableIdForLocation(*skeleton->SystemGroups.front(), Database::LocationType::Torso));
        }
    }
    return ids;
}

MemoryManagementModule::MemoryManagementModule(const Common::Modules::IModuleProvider& moduleProvider,
                                               Utilities::IMaterialProvider& materialProvider)
    : _moduleProvider(moduleProvider), _materialProvider(materialProvider) {
    // The systems module has to be registered before this constructor runs: without it there is no
    // subscription, and nothing is released later.
    if (const auto systems = _moduleProvider.GetModule<::Modules::ISystemsModule>())
        systems->SystemsSetActive()
            .Subscribe([this](const ::Modules::SystemsChange& change) {
                if (!change.active && MemorySize() < KeepsPartsFrom) Release(change.systems, change.databaseType);
            })
            .AddTo(_subscriptions);
    if (const auto info = _moduleProvider.GetModule<::Modules::ISystemInfoModule>())
        info->LowMemory().Subscribe([] { Log::Info("LowMemory"); }).AddTo(_subscriptions);
}

std::int32_t MemoryManagementModule::MemorySize() const {
    const auto info = _moduleProvider.GetModule<::Modules::ISystemInfoModule>();
    return info ? info->SystemMemorySize() : Engine::SystemInfo::MemorySize();
}

std::int32_t MemoryManagementModule::GetMaxSystemCount() const {
    return MaxSystemCountFor(MemorySize());
}

const std::vector<std::string>& MemoryManagementModule::IdsToIgnore() {
    // The optional tells an empty result from one that is not worked out yet.
    if (!_idsToIgnore)
        _idsToIgnore = FirstSpawnableIds(*_moduleProvider.GetModule<::Modules::IAnatomyDatabaseModule>());
    return *_idsToIgnore;
}

void MemoryManagementModule::Release(const ::Modules::SystemList& systems, Database::DatabaseType database) {
    const auto anatomy = _moduleProvider.GetModule<::Modules::IAnatomyDatabaseModule>();
    const auto& counts = _moduleProvider.GetModule<::Modules::ISystemsModule>()->InstanceCollectionReferenceCount();
    const auto& ignored = IdsToIgnore();
    std::vector<const Database::SystemGroup*> groups;
    std::vector<std::string> released;
    for (const Database::SystemType system : systems) {
        const auto* record = anatomy->GetSystemData(system, database);
        if (!record) continue;
        for (const Database::SystemGroup* group : record->SystemGroups) {
            groups.push_back(group);
            for (std::string& id : Helpers::GetSpawnableIds(*group)) {
                // An id goes only at a count of exactly 0. One without an entry is passed over,
                // and so is one already listed through another group or system.
                const auto count = counts.find(id);
                // A part that a shown system still needs has a count above 0.
                if (count == counts.end() || count->second != 0 || std::ranges::count(ignored, id) ||
                    std::ranges::count(released, id))
                    continue;
                released.push_back(std::move(id));
            }
        }
    }
    // Waits until all systems are walked, because the test needs the complete list. A group with
    // three parts of which two were released keeps both materials for the third.
    for (const Database::SystemGroup* group : groups) {
        const auto ids = Helpers::GetSpawnableIds(*group);
        if (!std::ranges::all_of(ids, [&](const std::string& id) { return std::ranges::count(released, id) > 0; }))
            continue;
        // These two names must match the ones under which the instance provider asks for its group
        // materials.
        for (const std::string& name : {group->Id, group->Id + "Transparent"})
            if (_materialProvider.GetMaterial(name, nullptr)) _materialProvider.DestroyMaterial(name);
    }
    if (released.empty()) return;
    _moduleProvider.GetModule<IInstanceProviderModule>()->ReleaseInstances(released);
    // Not awaited: what the parts took goes back to the system over the next frames.
    (void)Engine::UnloadUnusedAssets();
}

} // namespace Mobile::Modules
