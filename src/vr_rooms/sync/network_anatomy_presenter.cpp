/*
 * Keeps the anatomy model alike for the members of a room. A command reaches the server in one of
 * the On... handlers, which checks the sender's rights and the values and then broadcasts it; the
 * method that receives the broadcast queues the change in `_changes`, so that members make changes
 * in the order of the broadcasts. A member that joins asks for a snapshot, which goes through the
 * same queue and so falls between the changes it already holds and those that follow. The sender
 * of a selection also waits for its own broadcast to come back, matched by a command id.
 */
#include "vr_rooms/sync/network_anatomy_presenter.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/core/log.h"
#include "engine/net/manager.h"
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"
#include "foundation/objects/object_database.h"
#include "vr_input/network/network_interaction_presenter.h"
#include "vr_ui/widgets/text/presentable.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace VR::Networking {
namespace {

using ::Networking::Fits;
using ::Networking::MemberRights;
using ::Networking::RoomChanges;
constexpr auto Teacher = MemberRights::Teacher, Student = MemberRights::Student;

/// Whether the number names a member of its enumeration.
template <class Enum>
bool IsMember(Enum value) {
    return Database::Parse<Enum>(Database::ToString(value)) == value;
}

// None belongs to the enumeration but names no system, so it is refused apart from the membership
// test.
bool IsSystem(Database::SystemType system) {
    return system != Database::SystemType::None && IsMember(system);
}

// Refuses NaN and the infinities, which would spread through any position computed from them.
bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Checked as a whole before loading, so one unknown value refuses the entire snapshot. A model
// without active systems passes, since `all_of` holds for an empty list.
bool IsSnapshot(const VR::Models::AnatomyModel& model) {
    return std::ranges::all_of(model.ActiveSystems, [](const auto& system) { return IsSystem(system.SystemType); }) &&
           IsMember(model.DatabaseType) && model.DatabaseType != Database::DatabaseType::None &&
           IsMember(model.SubPartType) && IsMember(model.SelectedLocation);
}

} // namespace

// The server starts from its own model, while a client asks for the room's: CmdLoadModel is
// answered by OnLoadModel, and the answer arrives in TargetLoadAnatomyModel.
void NetworkAnatomyPresenter::OnFirstFrame() {
    if (IsServer())
        LoadHostModel();
    else
        CmdLoadModel();
}

// Waits until the presenter is initialized, and throws OperationCancelled once the command
// time-out has passed. The source is a local of the coroutine, so it lives as long as the wait
// that uses its token.
Task<> NetworkAnatomyPresenter::AwaitInitialized() {
    CancellationSource deadline;
    deadline.CancelAfter(_setup.defaultCommandTimeout);
    co_await WaitUntil([this] { return Presenter().Initialized(); }, deadline.Token());
}

Task<> NetworkAnatomyPresenter::LoadHostModel() {
    co_await AwaitInitialized();
    // No model is loaded at this point on a fresh start, so Snapshot() yields the start model. It
    // is taken after the wait because it asks the presenter.
    co_await Presenter().LoadModel(Snapshot());
}

// Takes the model by value, since the coroutine can outlive its caller's copy. Loading stands
// outside the try, so a cancellation thrown by the load itself is not mistaken for the time-out of
// the wait.
Task<> NetworkAnatomyPresenter::LoadJoinerModel(Model model) {
    try {
        co_await AwaitInitialized();
    } catch (const OperationCancelled&) {
        // The room has gone on meanwhile, so this snapshot is stale: the next one is asked for, and waited for again.
        Log::Warning("The room's body came before this one was built to take it, and is asked for again");
        // This turn in the queue ends without loading. The new answer enters the queue as a change
        // of its own, behind whatever has been queued by then.
        CmdLoadModel();
        co_return;
    }
    co_await Presenter().LoadModel(std::move(model));
}

// Also true before the first model is loaded, even with an empty queue.
bool NetworkAnatomyPresenter::MakingChanges() const {
    return _changes.Busy() || !Presenter().ModelLoaded();
}

// Runs the function in its turn in the queue, after the changes already waiting there. OnLoadModel
// uses it to read the model at the right moment.
void NetworkAnatomyPresenter::AfterEarlierChanges(std::function<void()> change) {
    _changes.Apply(RoomChanges::AtOnce(std::move(change)));
}

VR::Models::AnatomyModel NetworkAnatomyPresenter::Snapshot() const {
    return Presenter().ModelLoaded() ? Model::Of(*Presenter().Model()) : Presenter().StartModel();
}

// Not a coroutine itself: the item is read and the command sent before it returns, so the
// reference need not outlive the call. The id is registered before sending, so that the broadcast
// finds it pending when it comes back.
Task<> NetworkAnatomyPresenter::CmdSetSelectedItemAsync(const Database::AnatomyItem& item) {
    auto command = _ownCommands.Add();
    _cmdSetSelectedItem(item.Id, command.id);
    return SelectAfterEcho(std::move(command.id), std::move(command.made));
}

// Two waits in a row: first for the broadcast to come back, which the time-out limits, then for
// `made`, which ends when SelectInOrder has carried out the selection in its turn.
Task<> NetworkAnatomyPresenter::SelectAfterEcho(Bytes command, Task<> made) {
    // A time-out leaves the id pending, and a late broadcast then selects here as it does on everyone else.
    co_await _ownCommands.Echo(std::move(command), _setup.defaultCommandTimeout);
    co_await made;
}

// On the server.

bool NetworkAnatomyPresenter::May(Sender& sender, ::Networking::MemberRights least, std::string_view call) const {
    // The rights rank from the teacher down, so a student may do what an observer may, and more.
    return Fits(sender, ::Networking::RightsOf(sender) <= least, call, "it may not ask for that");
}

bool NetworkAnatomyPresenter::MayChange(Sender& sender, std::string_view call) const {
    // What a student may change, only while the teacher lets the students at the body.
    if (!May(sender, Student, call)) return false;
    // In a room where no such rights object is found, students are not locked out.
    const Ref<::Networking::IInteractionRights> rights = Find<::Networking::IInteractionRights>();
    return Fits(sender, !rights || rights->MayInteract(sender), call, "the teacher has locked the students");
}

// Searches every available database and not just the one on show, so an item of another database
// is accepted too. Before the presenter is initialized no id is known, and commands that name an
// item are refused.
bool NetworkAnatomyPresenter::IsItem(std::int32_t id) const {
    if (!Presenter().Initialized()) return false;
    const auto& database = Presenter().AnatomyDatabase();
    return std::ranges::any_of(database.GetAvailableDatabaseTypes(), [&](Database::DatabaseType type) {
        return database.GetItemsForDatabaseType(type).contains(id);
    });
}

void NetworkAnatomyPresenter::OnSetSelectedItem(Sender& sender, std::int32_t id, const Bytes& command) {
    if (May(sender, Teacher, "CmdSetSelectedItem") &&
        Fits(sender, IsItem(id) && command.size() == 16, "CmdSetSelectedItem"))
        _rpcSetSelectedItem(id, command);
}

// Resetting hidden items, resetting highlights and taking items apart are the three changes open
// to students, which is why they go through MayChange; the other changes ask for the teacher.
void NetworkAnatomyPresenter::OnResetHidenItems(Sender& sender) {
    if (MayChange(sender, "CmdResetHidenItems")) _rpcResetHidenItems();
}

void NetworkAnatomyPresenter::OnResetHighlightItems(Sender& sender) {
    if (MayChange(sender, "CmdResetHighlightItems")) _rpcResetHighlightItems();
}

void NetworkAnatomyPresenter::OnUpdateStructureLevel(Sender& sender, std::int32_t system, std::int32_t level) {
    if (May(sender, Teacher, "CmdUpdateStructureLevel") &&
        Fits(sender, IsSystem(SystemType(system)) && level >= 0, "CmdUpdateStructureLevel"))
        _rpcUpdateStructureLevel(system, level);
}

void NetworkAnatomyPresenter::OnLocationChange(Sender& sender, Database::LocationType location) {
    if (May(sender, Teacher, "CmdLocationChange") && Fits(sender, IsMember(location), "CmdLocationChange"))
        _rpcLocationChange(location);
}

void NetworkAnatomyPresenter::OnAntManMode(Sender& sender, bool value) {
    if (May(sender, Teacher, "CmdAntManMode")) _rpcAntManMode(value);
}

void NetworkAnatomyPresenter::OnSetSystemActive(Sender& sender, SystemType system, bool value) {
    if (May(sender, Teacher, "CmdSetSystemActive") && Fits(sender, IsSystem(system), "CmdSetSystemActive"))
        _rpcSetSystemActive(system, value);
}

void NetworkAnatomyPresenter::OnSetSystemsActive(Sender& sender, const std::vector<SystemType>& systems, bool value) {
    if (May(sender, Teacher, "CmdSetSystemsActive") &&
        Fits(sender, std::ranges::all_of(systems, IsSystem), "CmdSetSystemsActive"))
        _rpcSetSystemsActive(systems, value);
}

void NetworkAnatomyPresenter::OnChangeDatabaseType(Sender& sender, Database::DatabaseType type) {
    if (May(sender, Teacher, "CmdChangeDatabaseType") &&
        Fits(sender, IsMember(type) && type != DatabaseType::None, "CmdChangeDatabaseType"))
        _rpcChangeDatabaseType(type);
}

void NetworkAnatomyPresenter::OnSortItems(Sender& sender) {
    if (May(sender, Teacher, "CmdSortItems")) _rpcSortItems();
}

void NetworkAnatomyPresenter::OnCallStudents(Sender& sender, Vec3 position, float rotation) {
    if (May(sender, Teacher, "CmdCallStudents") &&
        Fits(sender, IsFinite(position) && std::isfinite(rotation), "CmdCallStudents"))
        _rpcCallStudents(position, rotation);
}

void NetworkAnatomyPresenter::OnSetHidden(Sender& sender, std::int32_t id, bool value) {
    if (May(sender, Teacher, "CmdSetHidden") && Fits(sender, IsItem(id), "CmdSetHidden")) _rpcSetHidden(id, value);
}

void NetworkAnatomyPresenter::OnSetSystemFaded(Sender& sender, SystemType system, bool value) {
    if (May(sender, Teacher, "CmdSetSystemFaded") && Fits(sender, IsSystem(system), "CmdSetSystemFaded"))
        _rpcSetSystemFaded(system, value);
}

void NetworkAnatomyPresenter::OnSetHighlighted(Sender& sender, std::int32_t id, bool value) {
    if (May(sender, Teacher, "CmdSetHighlighted") && Fits(sender, IsItem(id), "CmdSetHighlighted"))
        _rpcSetHighlighted(id, value);
}

void NetworkAnatomyPresenter::OnSetSystemHighlighted(Sender& sender, SystemType system, bool value) {
    if (May(sender, Teacher, "CmdSetSystemHighlighted") && Fits(sender, IsSystem(system), "CmdSetSystemHighlighted"))
        _rpcSetSystemHighlighted(system, value);
}

void NetworkAnatomyPresenter::OnSetDisassembled(Sender& sender, std::int32_t id, bool value) {
    if (MayChange(sender, "CmdSetDisassembled") && Fits(sender, IsItem(id), "CmdSetDisassembled"))
        _rpcSetDisassembled(id, value);
}

void NetworkAnatomyPresenter::OnToggleSlice(Sender& sender, bool value) {
    if (May(sender, Teacher, "CmdToggleSlice")) _rpcToggleSlice(value);
}

void NetworkAnatomyPresenter::OnSetSubPartType(Sender& sender, Database::SubpartType type) {
    if (May(sender, Teacher, "CmdSetSubPartType") && Fits(sender, IsMember(type), "CmdSetSubPartType"))
        _rpcSetSubPartType(type);
}

void NetworkAnatomyPresenter::OnSetPresentedObject(Sender& sender, std::uint32_t id) {
    // The id is not resolved here: each member looks it up for itself in SetPresentedObject.
    if (May(sender, Teacher, "CmdSetPresentedObject")) _rpcSetPresentedObject(id);
}

void NetworkAnatomyPresenter::OnReturnAllItems(Sender& sender, bool instantly) {
    if (May(sender, Teacher, "CmdReturnAllItems")) _rpcReturnAllItems(instantly);
}

// Open to every member whatever its rights, because each client asks for the model on its first
// frame.
void NetworkAnatomyPresenter::OnLoadModel(Sender& sender) {
    // The snapshot holds every change sent before the question and none sent after it, which follow it there. A host
    // makes the room's changes only as its own client hears them, so it answers once that client has made them all.
    auto reply = std::make_shared<Engine::Net::Reply<Model>>(_targetLoadAnatomyModel.Later(sender));
    // A server without a client of its own has no queue of heard broadcasts to wait for, so it
    // answers at once.
    if (IsServerOnly()) return (*reply)(Snapshot());
    // Waits in two steps: until the host's client has heard what was sent so far, then until its
    // queue has made those changes. If a change is still being made when the question comes, the
    // reply queues behind it and the snapshot holds it. The object may be gone by the first
    // callback, hence the test of `self`.
    Net::Manager::Instance()->AfterHostHeard([self = Ref(this), reply] {
        if (self) self->AfterEarlierChanges([self, reply] { (*reply)(self->Snapshot()); });
    });
}

// On every member, in the order of the broadcasts. The server has checked the values; those from a server are checked
// again only where a wrong one would do harm here.

void NetworkAnatomyPresenter::SetSelectedItem(std::int32_t id, Bytes command) {
    if (command.size() != 16) throw std::invalid_argument("A selection came with a damaged command id");
    // The sender too selects in the room's order: made at once, its selection would pass changes sent before it that
    // are still being made, and a system turned off by one of them would take it away there alone.
    std::optional<TaskSource<>> own = _ownCommands.Heard(command);
    _changes.Apply([this, id, own] { return SelectInOrder(id, own); });
}

// Runs when its turn in the queue comes. Its end on the sending member is what SelectAfterEcho
// awaits as `made`, while on other members a failure is thrown on to the queue.
Task<> NetworkAnatomyPresenter::SelectInOrder(std::int32_t id, std::optional<TaskSource<>> own) {
    try {
        co_await Presenter().SetSelectedItemAsync(Presenter().GetItemData(id));
    } catch (...) {
        // The sender's wait reports its own failure.
        if (!own) throw;
        own->SetError(std::current_exception());
    }
    if (own) own->SetResult();
}

// The queue takes functions that return a task. AtOnce wraps a change that is complete when its
// call returns, as here; changes with an Async call hand over their own task instead, so that
// later ones wait until it is done.
void NetworkAnatomyPresenter::ResetHiddenItems() {
    _changes.Apply(RoomChanges::AtOnce([this] { Presenter().ResetHiddenItems(); }));
}

void NetworkAnatomyPresenter::ResetHighlightedItems() {
    _changes.Apply(RoomChanges::AtOnce([this] { Presenter().ResetHighlightedItems(); }));
}

void NetworkAnatomyPresenter::UpdateStructureLevel(std::int32_t system, std::int32_t level) {
    // A system that this program does not know is dropped without an error, and the changes after
    // it go on as usual.
    if (IsSystem(SystemType(system)))
        _changes.Apply(RoomChanges::AtOnce(
            [this, system, level] { Presenter().UpdateStructureLevel(SystemType(system), level); }));
}

void NetworkAnatomyPresenter::LocationChange(Database::LocationType location) {
    if (IsMember(location)) _changes.Apply([this, location] { return Presenter().SetLocationAsync(location); });
}

void NetworkAnatomyPresenter::AntManMode(bool value) {
    _changes.Apply(RoomChanges::AtOnce([this, value] { Presenter().SetAntModeEnabled(value, false); }));
}

void NetworkAnatomyPresenter::SetSystemActive(SystemType system, bool value) {
    if (IsSystem(system))
        _changes.Apply([this, system, value] { return Presenter().SetSystemActiveAsync(system, value); });
}

// The list is copied into the queued function, because the change may run long after this call has
// returned.
void NetworkAnatomyPresenter::SetSystemsActive(std::vector<SystemType> systems, bool value) {
    if (std::ranges::all_of(systems, IsSystem))
        _changes.Apply([this, systems, value] { return Presenter().SetSystemsActiveAsync(systems, value); });
}

void NetworkAnatomyPresenter::ChangeDatabaseType(Database::DatabaseType type) {
    // The same test as on the server, with None refused although it is a member of the
    // enumeration.
    if (IsMember(type) && type != DatabaseType::None)
        _changes.Apply([this, type] { return Presenter().ToggleDatabaseTypeAsync(type); });
}

void NetworkAnatomyPresenter::SortItems() {
    _changes.Apply(RoomChanges::AtOnce([this] { Presenter().SortItems(); }));
}

void NetworkAnatomyPresenter::CallStudents(Vec3 position, float rotation) {
    if (IsFinite(position) && std::isfinite(rotation))
        _changes.Apply(
            RoomChanges::AtOnce([this, position, rotation] { Presenter().GatherStudents(position, rotation); }));
}

// The id is not tested again here, unlike the systems: OnSetHidden has already looked it up on the
// server.
void NetworkAnatomyPresenter::SetHidden(std::int32_t id, bool value) {
    _changes.Apply(RoomChanges::AtOnce([this, id, value] { Presenter().SetHidden({id}, value); }));
}

void NetworkAnatomyPresenter::SetSystemFaded(SystemType system, bool value) {
    if (IsSystem(system))
        _changes.Apply(RoomChanges::AtOnce([this, system, value] { Presenter().SetFaded(system, value); }));
}

void NetworkAnatomyPresenter::SetHighlighted(std::int32_t id, bool value) {
    // Naming ItemIds picks the overload for single items; SetSystemHighlighted calls the one that
    // takes a whole system.
    _changes.Apply(RoomChanges::AtOnce([this, id, value] { Presenter().SetHighlighted(ItemIds{id}, value); }));
}

void NetworkAnatomyPresenter::SetSystemHighlighted(SystemType system, bool value) {
    if (IsSystem(system))
        _changes.Apply(RoomChanges::AtOnce([this, system, value] { Presenter().SetHighlighted(system, value); }));
}

void NetworkAnatomyPresenter::SetDisassembled(std::int32_t id, bool value) {
    _changes.Apply(RoomChanges::AtOnce([this, id, value] { Presenter().SetDisassembled(ItemIds{id}, value); }));
}

void NetworkAnatomyPresenter::ToggleSlice(bool value) {
    _changes.Apply(RoomChanges::AtOnce([this, value] { Presenter().SetSliceEnabled(value); }));
}

void NetworkAnatomyPresenter::SetSubPartType(Database::SubpartType type) {
    // The value is tested on arrival, while the change itself waits for its turn.
    if (IsMember(type)) _changes.Apply(RoomChanges::AtOnce([this, type] { Presenter().SetSubpartType(type); }));
}

void NetworkAnatomyPresenter::SetPresentedObject(std::uint32_t id) {
    // The object is looked up when the change has its turn and not on arrival, so one that becomes
    // known in between is still found.
    _changes.Apply(RoomChanges::AtOnce([this, id] {
        // One this member does not know, or that has nothing to tell, leaves the monitor as it is.
        if (const auto object = _setup.objectDatabase->GetObject<::Views::IPresentable>(id))
            Presenter().SetPresentedObject(object);
    }));
}

void NetworkAnatomyPresenter::ReturnAllItems(bool instantly) {
    _changes.Apply(RoomChanges::AtOnce([this, instantly] { Presenter().ReturnAllItems(instantly); }));
}

void NetworkAnatomyPresenter::TargetLoadAnatomyModel(Model model) {
    // Tested before it is queued, so a refused snapshot takes no turn and leaves the present model
    // untouched.
    if (!IsSnapshot(model)) {
        Log::Error(
            "The room sent an anatomy snapshot with values that this program does not know, so it is not loaded");
        return;
    }
    // After what came before it, which it holds, and before what came after.
    _changes.Apply([this, model = std::move(model)] { return LoadJoinerModel(model); });
}

} // namespace VR::Networking
