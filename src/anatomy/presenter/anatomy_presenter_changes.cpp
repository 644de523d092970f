// The local forms, which change this device only.

#include "anatomy/ant_mode/ant_mode_handler.h"
#include "anatomy/container/interactive_system_container.h"
#include "anatomy/extensions/anatomy_extensions.h"
#include "anatomy/presenter/info_monitor.h"
#include "anatomy/presenter/loaded_anatomy.h"
#include "anatomy/presenter/snapshot_check.h"
#include "anatomy/slicing/slice_handler.h"
#include "anatomy/slicing/slice_plane.h"
#include "engine/render/camera.h"
#include "foundation/application/application_controller.h"
#include "vr_input/player/player_handler.h"

using namespace Engine;

namespace Presenters {

namespace Helpers = Database::AnatomyDatabaseHelpers;

// The changes that load parts.

Task<> AnatomyPresenter::InTurn(std::function<Task<>()> change) {
    // Works with numbered turns: the first call takes 0 and may start, since `_turnsDone` is 0
    // too, and a second one made meanwhile takes 1 and waits until that number is reached. A
    // change must not await a form that calls `InTurn` itself, as it would wait for a turn that
    // comes after its own.
    const std::uint64_t turn = _turnsGiven++;
    co_await WaitUntil([this, turn] { return _turnsDone == turn; });
    try {
        co_await change();
    } catch (...) {
        // A change that throws still gives up its turn; otherwise the calls behind it would wait
        // forever.
        ++_turnsDone;
        throw;
    }
    ++_turnsDone;
}

Task<> AnatomyPresenter::SetSystemsActiveAsync(SystemList systems, bool value) {
    return InTurn([=, this] { return SwitchSystems(systems, value); });
}

Task<> AnatomyPresenter::SetSystemActiveAsync(SystemType system, bool value) {
    return InTurn([=, this] {
        // Unlike `SwitchSystems`, which sends every moved item home, this spares those that
        // another shown system still holds.
        if (!value) ReturnMovedItemsForSystems({system});
        return Inner().SetSystemsActiveAsync({system}, value);
    });
}

Task<> AnatomyPresenter::SetLocationAsync(LocationType location) {
    return InTurn([=, this] { return SwitchLocation(location); });
}

Task<> AnatomyPresenter::ToggleDatabaseTypeAsync(DatabaseType type) {
    return InTurn([=, this] { return SwitchDatabaseType(type); });
}

Task<> AnatomyPresenter::SetSelectedItemAsync(const Database::AnatomyItem& item) {
    // Keeps the item's address and no copy, so the item has to outlive both the wait for the turn
    // and the change.
    return InTurn([this, item = &item] { return SelectItem(item); });
}

Task<> AnatomyPresenter::SwitchSystems(SystemList systems, bool value) {
    if (!value) ReturnMovedItems();
    return Inner().SetSystemsActiveAsync(std::move(systems), value);
}

Task<> AnatomyPresenter::SwitchLocation(LocationType location) {
    if (location == LocationType::None) {
        SetSliceEnabled(false);
        ReturnMovedItemsForSystems(ActiveSystems());
    }
    co_await Inner().SetLocationAsync(location);
    co_await CenterOnActiveLocation();
}

Task<> AnatomyPresenter::CenterOnActiveLocation() {
    const LocationType location = ActiveLocation();
    // Without a location the empty list leads straight to the reset below. Otherwise the first
    // part to be had becomes the centre and the method ends there.
    for (const SystemType system : location == LocationType::None ? SystemList() : ActiveSystems()) {
        for (const Database::SystemGroup* group : GetSystemData(system, ActiveDatabaseType())->SystemGroups) {
            if (!Helpers::HasLocation(*group, location)) continue;
            // A part's root lies at the centre of its region.
            if (const auto part = co_await RequestSystemGroupInstanceCollectionForLocation(*group, location))
                co_return InteractiveAnatomyContainer().CenterSystemsAround(part->SceneObject());
        }
    }
    InteractiveAnatomyContainer().ResetSystemsTransform();
}

Task<> AnatomyPresenter::SwitchDatabaseType(DatabaseType type) {
    const DatabaseType previous = ActiveDatabaseType();
    ReturnMovedItemsForSystems(ActiveSystems());
    co_await Inner().ToggleDatabaseTypeAsync(type);
    // The old body could still be taken apart while the new one was loading.
    ReturnMovedItemsForSystems(ActiveSystems());
    // Nothing is left on if nothing was on before, or if the new type has none of the active
    // systems. Going from male to female with the skeleton on takes neither branch, as long as
    // both have one.
    if (ActiveSystems().empty() && type == DatabaseType::Microanatomy) {
        co_await Inner().SetLocationAsync(LocationType::None);
        InteractiveAnatomyContainer().ResetSystemsTransform();
        co_await Inner().SetSystemsActiveAsync({AnatomyDatabase().GetAvailableSystems(type).at(0)->Id}, true);
    } else if (ActiveSystems().empty()) {
        co_await SwitchLocation(LocationType::None);
        // None of the tissues' systems is a body's: the body comes back with its skeleton, as it first came.
        if (previous == DatabaseType::Microanatomy && !LocationsEnabled() &&
            AnatomyDatabase().IsSystemAvailable(SystemType::Skeletal, type))
            co_await Inner().SetSystemsActiveAsync({SystemType::Skeletal}, true);
    }
    co_await ReleaseUnusedSystems();
}

Task<> AnatomyPresenter::ReleaseUnusedSystems() {
    Anatomy& anatomy = Built();
    for (const DatabaseType type : _setup.databaseTypes) {
        // With the default types, going from male to female releases male parts alone: female is
        // active by now, and the tissues stay loaded.
        if (type == DatabaseType::Microanatomy || type == ActiveDatabaseType()) continue;
        const std::string retained = GetFirstSpawnableId(type);
        for (const auto& [groupId, group] : anatomy.database.GetAnatomyDatabase(type)->GetSystemGroups()) {
            auto ids = Helpers::GetSpawnableIds(group);
            // The erase takes the retained id off the list, and its count tells whether this group
            // holds that part. With ids {a, b} and a retained, the count is 1, so b may go but the
            // group's materials stay for a. A count of 0 lets the materials go too.
            if (std::erase(ids, retained) == 0) {
                anatomy.materialProvider.DestroyMaterial(groupId);
                anatomy.materialProvider.DestroyMaterial(groupId + "Transparent");
            }
            for (const std::string& id : ids) {
                if (!anatomy.meshProvider.GetInstance(id)) continue;
                // One part a frame, so that none is late.
                co_await NextFrame();
                anatomy.instanceProvider.ReleaseInstances({id});
            }
        }
    }
}

Task<> AnatomyPresenter::SelectItem(const Database::AnatomyItem* item) {
    // With nothing on, a switch of type below carries no system over and takes one of its branches
    // for an empty body.
    co_await SwitchSystems(ActiveSystems(), false);
    if (Helpers::GetDatabaseType(*item) != ActiveDatabaseType())
        co_await SwitchDatabaseType(Helpers::GetDatabaseType(*item));
    // Has to follow the switch of type, which with no system on sets the location to `None` and
    // would undo this.
    if (LocationsEnabled() && item->LocationType != LocationType::None) co_await SwitchLocation(item->LocationType);

    // Either switch may have turned on a system of its own choice.
    SystemList others = ActiveSystems();
    // If the switch of location turned the skeleton on and the item is a muscle, `others` holds
    // the skeleton, which goes off. For a bone, `others` ends up without it and the skeleton
    // stays.
    std::erase(others, item->SystemType);
    co_await Inner().SetSystemsActiveAsync(others, false);
    co_await Inner().SetSystemsActiveAsync({item->SystemType}, true);

    // Looked up once the system is on, because a part that is not loaded has no view. An item
    // without a mesh leaves nothing presented.
    const Ref<ItemView> view = GetItemView(*item);
    SetPresentedObject(view);
    SetHighlighted(view, true);
}

// Tools.

void AnatomyPresenter::SetSliceEnabled(bool value) {
    // Switching on and off begin alike: the player drops the slice plane, then fading and
    // highlighting of whole systems are cleared. Without a slicer the rest still runs, and the
    // state takes the new value.
    const Ref<::SliceHandler> slicer = SliceHandler();
    const Ref<PlayerHandler> player = ApplicationController::Instance()->MainPlayer();
    if (slicer && player) AnatomyExtensions::CmdDropItem(*player, slicer->SlicePlane());
    SetAllSystemsFaded(false);
    SetAllSystemsHighlighted(false);
    if (slicer) slicer->SetSliceEnabled(value);
    State().SliceEnabled = value;
}

void AnatomyPresenter::SetAntModeEnabled(bool value, bool immediate) {
    if (State().SliceEnabled) SetSliceEnabled(false);
    if (_setup.antModeHandler) _setup.antModeHandler->SetAntModeEnabled(value, immediate);
    ApplicationController::Instance()->FunctionStack().Reset(false, false);
    State().AntModeEnabled = value;
}

void AnatomyPresenter::SetBodyRotation(bool lying) {
    InteractiveAnatomyContainer().ToggleRotation(lying);
}

void AnatomyPresenter::ShowInfomonitor() {
    // A monitor that is switched off has to be found too, or it could not be switched on again.
    const auto monitor = Find<IInfoMonitor>(Inactive::Include);
    if (!monitor) return;
    // It would give away the answers.
    if (OsmiraSettings::InteractionSettings::Instance().TestEnabled())
        return monitor->SetMonitorActive(false, false, {});
    const Ref<Views::IPresentable> presented = _presentedObject.Value();
    monitor->SetMonitorActive(true, true, presented ? std::optional(presented->GetDisplayText()) : std::nullopt);
}

void AnatomyPresenter::GatherStudents(Vec3 position, float rotation) {
    const Ref<PlayerHandler> player = ApplicationController::Instance()->MainPlayer();
    if (!player) return;
    Node& rig = player->GetNode();
    const Node& eyes = player->PlayerCamera()->GetNode();
    // The rig is turned to make up for the head: to look along 90 with a local head yaw of 30, the
    // rig gets 60.
    rig.SetRotation(Euler(0, rotation - eyes.LocalEulerAngles().y, 0));
    // Comes after the turn, because turning the rig swings the eyes around it. With the rig at x =
    // 1, the eyes at 1.2 and the target at 5, the rig goes to 4.8 and the eyes land on 5.
    rig.SetPosition(rig.Position() + position - eyes.Position());
}

// Whole systems.

void AnatomyPresenter::SetSubpartType(Database::SubpartType type) {
    Inner().SetSubpartType(type);
}

void AnatomyPresenter::UpdateStructureLevel(SystemType system, std::int32_t level) {
    Inner().UpdateStructureLevel(system, level);
}

void AnatomyPresenter::ShowStructureLevel(SystemType system, std::optional<std::int32_t> level) {
    const VR::Models::AnatomySystemModel* kept = GetSystemModel(system);
    // Does nothing for a system that is unknown or off. With level 3 kept, passing 5 draws 5, and
    // a later call without a level draws 3 again.
    if (kept && kept->Active) Inner().ShowStructureLevel(system, level.value_or(kept->CurrentStructureLevel));
}

void AnatomyPresenter::SetFaded(SystemType system, bool value) {
    Inner().SetFaded(system, value);
}

void AnatomyPresenter::SetHighlighted(SystemType system, bool value) {
    Inner().SetHighlighted(system, value);
}

void AnatomyPresenter::SetAllSystemsFaded(bool value) {
    // `SetFaded` runs while the loop walks the models, so it must not add or remove any. Being the
    // local form, it sends nothing to a room.
    for (const auto& [type, system] : State().AnatomySystemModels)
        if (system.Faded != value) SetFaded(type, value);
}

void AnatomyPresenter::SetAllSystemsHighlighted(bool value) {
    for (const auto& [type, system] : State().AnatomySystemModels)
        if (system.Highlighted != value) SetHighlighted(type, value);
}

// Single items.

Database::ItemList AnatomyPresenter::ItemsOf(const ItemIds& ids) const {
    // One unknown id does not stop the others: {4, 99, 7} without an item 99 gives the items 4 and
    // 7, in that order. Repeated ids stay repeated.
    Database::ItemList items;
    for (const std::int32_t id : ids) {
        if (const Database::AnatomyItem* item = FindItem(AnatomyDatabase(), id))
            items.push_back(item);
        else
            Log::Warning("There is no anatomy item {}", id);
    }
    return items;
}

void AnatomyPresenter::SetHidden(const ItemIds& ids, bool value) {
    Inner().SetHidden(ItemsOf(ids), value);
}

void AnatomyPresenter::SetHighlighted(const ItemIds& ids, bool value) {
    Inner().SetHighlighted(ItemsOf(ids), value);
}

void AnatomyPresenter::SetDisassembled(const ItemIds& ids, bool value) {
    Inner().SetDisassembled(ItemsOf(ids), value);
}

void AnatomyPresenter::SetHighlighted(const Ref<ItemView>& view, bool value) {
    Inner().SetHighlighted(view, value);
}

void AnatomyPresenter::SetDisassembled(const Ref<ItemView>& view, bool value) {
    Inner().SetDisassembled(view, value);
}

void AnatomyPresenter::ResetHiddenItems() {
    Inner().ResetHiddenItems();
}

void AnatomyPresenter::ResetHighlightedItems() {
    Inner().ResetHighlightedItems();
}

void AnatomyPresenter::ReturnAllItems(bool) {
    ReturnMovedItems();
    Inner().ResetEditedItems();
    // Comes last, since the recorded steps belong to the state that has just been reset.
    ApplicationController::Instance()->FunctionStack().Reset(false, true);
}

} // namespace Presenters
