// The command forms: each goes to the room if there is one, and otherwise to its local form.

#include "anatomy/commands/anatomy_commands.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy/presenter/anatomy_relay.h"
#include "anatomy/presenter/inner_anatomy_presenter.h"
#include "engine/render/camera.h"
#include "foundation/application/osmira_application_controller.h"
#include "vr_input/player/player_handler.h"

namespace Presenters {

IAnatomyRelay* AnatomyPresenter::Room() const {
    return ApplicationController::NetworkingActive() ? _setup.networkAnatomyPresenter.Get() : nullptr;
}

Task<> AnatomyPresenter::CmdSetSystemsActiveAsync(SystemList systems, bool value) {
    if (!Room()) return SetSystemsActiveAsync(std::move(systems), value);
    Room()->CmdSetSystemsActive(std::move(systems), value);
    return {};
}

void AnatomyPresenter::CmdSetSystemActiveAsync(SystemType system, bool value) {
    if (Room()) return Room()->CmdSetSystemActive(system, value);
    SetSystemActiveAsync(system, value);
}

void AnatomyPresenter::CmdSetLocation(LocationType location) {
    if (Room()) return Room()->CmdLocationChange(location);
    SetLocationAsync(location);
}

void AnatomyPresenter::CmdToggleDatabaseTypeAsync(DatabaseType type) {
    if (Room()) return Room()->CmdChangeDatabaseType(type);
    ToggleDatabaseTypeAsync(type);
}

void AnatomyPresenter::CmdSetSubpartType(Database::SubpartType type) {
    if (Room()) return Room()->CmdSetSubPartType(type);
    SetSubpartType(type);
}

void AnatomyPresenter::CmdSetSliceEnabled(bool value) {
    if (Room()) return Room()->CmdToggleSlice(value);
    SetSliceEnabled(value);
}

void AnatomyPresenter::CmdSetAntModeEnabled(bool value) {
    if (Room()) return Room()->CmdAntManMode(value);
    SetAntModeEnabled(value, false);
}

void AnatomyPresenter::CmdUpdateStructureLevel(const SystemTypeLevel& request) {
    if (Room()) return Room()->CmdUpdateStructureLevel(std::int32_t(request.System), request.Level);
    UpdateStructureLevel(request.System, request.Level);
}

void AnatomyPresenter::CmdSetFaded(SystemType system, bool value) {
    if (Room()) return Room()->CmdSetSystemFaded(system, value);
    SetFaded(system, value);
}

void AnatomyPresenter::CmdSetHighlighted(SystemType system, bool value) {
    if (Room()) return Room()->CmdSetSystemHighlighted(system, value);
    SetHighlighted(system, value);
}

void AnatomyPresenter::CmdSetHidden(const Ref<ItemView>& view, bool value) {
    if (Room() && view) return Room()->CmdSetHidden(Utilities::GetId(*view), value);
    Inner().SetHidden(view, value);
}

void AnatomyPresenter::CmdSetHighlighted(const Ref<ItemView>& view, bool value) {
    if (Room() && view) return Room()->CmdSetHighlighted(Utilities::GetId(*view), value);
    SetHighlighted(view, value);
}

void AnatomyPresenter::CmdSetDisassembled(const Ref<ItemView>& view, bool value) {
    if (Room() && view) return Room()->CmdSetDisassembled(Utilities::GetId(*view), value);
    SetDisassembled(view, value);
}

void AnatomyPresenter::CmdResetHiddenItems() {
    if (Room()) return Room()->CmdResetHidenItems();
    ResetHiddenItems();
}

void AnatomyPresenter::CmdResetHighlightedItems() {
    if (Room()) return Room()->CmdResetHighlightItems();
    ResetHighlightedItems();
}

void AnatomyPresenter::CmdReturnAllItems(bool instantly) {
    if (Room()) return Room()->CmdReturnAllItems(instantly);
    ReturnAllItems(false);
}

void AnatomyPresenter::CmdSortItems() {
    if (Room()) return Room()->CmdSortItems();
    SortItems();
}

void AnatomyPresenter::CmdSetPresentedObject(Ref<Views::IPresentable> object) {
    const auto syncable = object.As<Views::ISyncable>();
    if (Room() && Room()->SynchronizePresentedItem() && syncable && syncable->IsSynced())
        return Room()->CmdSetPresentedObject(syncable->Id());
    SetPresentedObject(std::move(object));
}

Task<> AnatomyPresenter::CmdSetSelectedItemAsync(const Database::AnatomyItem& item) {
    return Room() ? Room()->CmdSetSelectedItemAsync(item) : SetSelectedItemAsync(item);
}

void AnatomyPresenter::CmdCallStudents() {
    if (!Room() || !OsmiraApplicationController::IsHost()) return;
    const Node& eyes = ApplicationController::Instance()->MainPlayer()->PlayerCamera()->GetNode();
    Room()->CmdCallStudents(eyes.Position(), eyes.EulerAngles().y);
}

void AnatomyPresenter::CmdSetBodyRotation(bool lying) {
    if (!ApplicationController::NetworkingActive() || OsmiraApplicationController::IsTeacher()) SetBodyRotation(lying);
}

void AnatomyPresenter::AddLevel(SystemType system) {
    StepLevel(system, -1);
}

void AnatomyPresenter::SubLevel(SystemType system) {
    StepLevel(system, +1);
}

void AnatomyPresenter::StepLevel(SystemType system, std::int32_t step) {
    const Database::AnatomySystem* data = GetSystemData(system, ActiveDatabaseType());
    if (!data) return;
    const std::int32_t level = GetSystemModel(system)->CurrentStructureLevel;
    if (step < 0 ? level <= 1 : level >= data->MaxStructureLevel) return;
    ApplicationController::Instance()->FunctionStack().Do(
        std::make_shared<VR::FuncCommands::ChangeLayerFuncCommand>(system, level, level + step, this));
}

} // namespace Presenters
