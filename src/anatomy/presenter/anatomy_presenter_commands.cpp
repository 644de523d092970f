// The command forms: each goes to the room if there is one, and otherwise to its local form.

#include "anatomy/commands/anatomy_commands.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy/presenter/anatomy_relay.h"
#include "anatomy/presenter/inner_anatomy_presenter.h"
#include "engine/render/camera.h"
#include "foundation/application/osmira_application_controller.h"
#include "vr_input/player/player_handler.h"

using namespace Engine;

namespace Presenters {

IAnatomyRelay* AnatomyPresenter::Room() const {
    // Null while networking is off, and also in a scene that was wired without a relay, so either
    // case falls back to the local form.
    return ApplicationController::NetworkingActive() ? _setup.networkAnatomyPresenter.Get() : nullptr;
}

Task<> AnatomyPresenter::CmdSetSystemsActiveAsync(SystemList systems, bool value) {
    return Route(&IAnatomyRelay::CmdSetSystemsActive, &AnatomyPresenter::SetSystemsActiveAsync, std::move(systems),
                 value);
}

void AnatomyPresenter::CmdSetSystemActiveAsync(SystemType system, bool value) {
    // The task is dropped, so the caller cannot tell when the system has loaded;
    // `CmdSetSystemsActiveAsync` is the form to await.
    Route(&IAnatomyRelay::CmdSetSystemActive, &AnatomyPresenter::SetSystemActiveAsync, system, value);
}

void AnatomyPresenter::CmdSetLocation(LocationType location) {
    Route(&IAnatomyRelay::CmdLocationChange, &AnatomyPresenter::SetLocationAsync, location);
}

void AnatomyPresenter::CmdToggleDatabaseTypeAsync(DatabaseType type) {
    Route(&IAnatomyRelay::CmdChangeDatabaseType, &AnatomyPresenter::ToggleDatabaseTypeAsync, type);
}

void AnatomyPresenter::CmdSetSubpartType(Database::SubpartType type) {
    Route(&IAnatomyRelay::CmdSetSubPartType, &AnatomyPresenter::SetSubpartType, type);
}

void AnatomyPresenter::CmdSetSliceEnabled(bool value) {
    Route(&IAnatomyRelay::CmdToggleSlice, &AnatomyPresenter::SetSliceEnabled, value);
}

void AnatomyPresenter::CmdSetAntModeEnabled(bool value) {
    // Two lambdas, because the argument lists differ: the local form also takes `immediate`, which
    // is false here.
    Route([value](IAnatomyRelay& room) { room.CmdAntManMode(value); },
          [value](AnatomyPresenter& self) { self.SetAntModeEnabled(value, false); });
}

void AnatomyPresenter::CmdUpdateStructureLevel(const SystemTypeLevel& request) {
    // The room takes the system as a number.
    const auto send = [](IAnatomyRelay& room, SystemType system, std::int32_t level) {
        room.CmdUpdateStructureLevel(std::int32_t(system), level);
    };
    Route(send, &AnatomyPresenter::UpdateStructureLevel, request.System, request.Level);
}

void AnatomyPresenter::CmdSetFaded(SystemType system, bool value) {
    Route(&IAnatomyRelay::CmdSetSystemFaded, &AnatomyPresenter::SetFaded, system, value);
}

void AnatomyPresenter::CmdSetHighlighted(SystemType system, bool value) {
    // `SetHighlighted` has three overloads, so its address alone would not tell the compiler which
    // is meant; the lambda picks the one for a system.
    Route(
        &IAnatomyRelay::CmdSetSystemHighlighted,
        [](AnatomyPresenter& self, SystemType of, bool on) { self.SetHighlighted(of, on); }, system, value);
}

// A room knows items by their ids, so it is asked only about one that is there.

void AnatomyPresenter::CmdSetHidden(const Ref<ItemView>& view, bool value) {
    // Calls `RouteToRoom` itself, as the choice also depends on the view: an empty one takes the
    // local path, so the id is read from a view that exists. Locally it goes to `Inner()`, since
    // the public `SetHidden` takes ids.
    RouteToRoom(
        view ? Room() : nullptr, [&](IAnatomyRelay& room) { room.CmdSetHidden(Utilities::GetId(*view), value); }, *this,
        [&](AnatomyPresenter& self) { self.Inner().SetHidden(view, value); });
}

void AnatomyPresenter::CmdSetHighlighted(const Ref<ItemView>& view, bool value) {
    RouteToRoom(
        view ? Room() : nullptr, [&](IAnatomyRelay& room) { room.CmdSetHighlighted(Utilities::GetId(*view), value); },
        *this, [&](AnatomyPresenter& self) { self.SetHighlighted(view, value); });
}

void AnatomyPresenter::CmdSetDisassembled(const Ref<ItemView>& view, bool value) {
    RouteToRoom(
        view ? Room() : nullptr, [&](IAnatomyRelay& room) { room.CmdSetDisassembled(Utilities::GetId(*view), value); },
        *this, [&](AnatomyPresenter& self) { self.SetDisassembled(view, value); });
}

void AnatomyPresenter::CmdResetHiddenItems() {
    Route(&IAnatomyRelay::CmdResetHidenItems, &AnatomyPresenter::ResetHiddenItems);
}

void AnatomyPresenter::CmdResetHighlightedItems() {
    Route(&IAnatomyRelay::CmdResetHighlightItems, &AnatomyPresenter::ResetHighlightedItems);
}

void AnatomyPresenter::CmdReturnAllItems(bool instantly) {
    // `instantly` matters to the room alone; the local form ignores its argument.
    Route([instantly](IAnatomyRelay& room) { room.CmdReturnAllItems(instantly); },
          [](AnatomyPresenter& self) { self.ReturnAllItems(false); });
}

void AnatomyPresenter::CmdSortItems() {
    Route(&IAnatomyRelay::CmdSortItems, &AnatomyPresenter::SortItems);
}

void AnatomyPresenter::CmdSetPresentedObject(Ref<Views::IPresentable> object) {
    // What the others are not shown, or do not know, is shown here alone.
    const auto syncable = object.As<Views::ISyncable>();
    // The order of the tests counts: `Room()` is checked before it is used, and `syncable` before
    // its state is asked. The room is passed on only if all of them hold, so the first lambda
    // below can use `syncable` unchecked.
    const bool shared = Room() && Room()->SynchronizePresentedItem() && syncable && syncable->IsSynced();
    RouteToRoom(
        shared ? Room() : nullptr, [&](IAnatomyRelay& room) { room.CmdSetPresentedObject(syncable->Id()); }, *this,
        [&](AnatomyPresenter& self) { self.SetPresentedObject(std::move(object)); });
}

Task<> AnatomyPresenter::CmdSetSelectedItemAsync(const Database::AnatomyItem& item) {
    // Without a room the item's address is kept until the change is done, so pass an item that
    // lives that long.
    return Route(&IAnatomyRelay::CmdSetSelectedItemAsync, &AnatomyPresenter::SetSelectedItemAsync, item);
}

void AnatomyPresenter::CmdCallStudents() {
    if (!Room() || !OsmiraApplicationController::IsHost()) return;
    const Node& eyes = ApplicationController::Instance()->MainPlayer()->PlayerCamera()->GetNode();
    Room()->CmdCallStudents(eyes.Position(), eyes.EulerAngles().y);
}

void AnatomyPresenter::CmdSetBodyRotation(bool lying) {
    // Nothing is sent through the relay here, so the test is for networking itself and not for
    // `Room()`.
    if (!ApplicationController::NetworkingActive() || OsmiraApplicationController::IsTeacher()) SetBodyRotation(lying);
}

void AnatomyPresenter::AddLevel(SystemType system) {
    // A higher level means more layers peeled away, so putting one back lowers the number, say
    // from 3 to 2.
    StepLevel(system, -1);
}

void AnatomyPresenter::SubLevel(SystemType system) {
    StepLevel(system, +1);
}

void AnatomyPresenter::StepLevel(SystemType system, std::int32_t step) {
    const Database::AnatomySystem* data = GetSystemData(system, ActiveDatabaseType());
    if (!data) return;
    // Not null here: a system found in the active database type has a model.
    const std::int32_t level = GetSystemModel(system)->CurrentStructureLevel;
    // Levels run from 1 to `MaxStructureLevel`. With a maximum of 5, a step up from 5 or down from
    // 1 ends here, which also keeps a step without effect out of the undo history.
    if (step < 0 ? level <= 1 : level >= data->MaxStructureLevel) return;
    // Both levels go into the command, 3 and 4 for a step up from 3, so that undoing it can
    // restore the first.
    ApplicationController::Instance()->FunctionStack().Do(
        std::make_shared<VR::FuncCommands::ChangeLayerFuncCommand>(system, level, level + step, this));
}

} // namespace Presenters
