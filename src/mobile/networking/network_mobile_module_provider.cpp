/*
 * Lets the host change what a whole room of phones shows, and brings new members up to date. A
 * request runs from a Cmd method to the server's On handler, which checks it and sends it to the
 * members, whose Rpc method makes the change in the local modules through `_changes`. A joiner
 * reports its cap and holds back what arrives until its snapshot is loaded. The lowest cap in
 * `_clientsSystemCount` is the room's. The local modules must be there before the room's are
 * registered, as those are built around them.
 */
#include "mobile/networking/network_mobile_module_provider.h"

#include "anatomy_data/modules/model_loader_module.h"
#include "engine/core/log.h"
#include "engine/net/manager.h"
#include "engine/tasks/waits.h"
#include "mobile/modules/animation_controller_module.h"
#include "mobile/modules/item_state_modules.h"
#include "mobile/modules/memory_management_module.h"
#include "mobile/networking/network_mobile_modules.h"
#include "mobile/networking/room_users_modules.h"
#include "rooms/connection/anatomy_network_manager.h"
#include "rooms/sync/network_modules.h"
#include "rooms/sync/room_rights.h"

#include <climits>
#include <cmath>

using namespace Engine;

namespace Mobile::Networking {
namespace {

using Mobile::Modules::Item;
using ::Networking::Fits;
using ::Networking::RoomChanges;
using Provider = NetworkMobileModuleProvider;

/// The least and the most that any device may show at once.
const std::int32_t LeastSystemCount = Mobile::Modules::MaxSystemCountFor(0);
// Both limits come from calling MaxSystemCountFor at the two ends, 0 and INT_MAX, so the clamps
// below follow that function if it changes.
const std::int32_t MostSystemCount = Mobile::Modules::MaxSystemCountFor(INT_MAX);

// A number from the wire can be cast to an enum value that has no name. The value is turned into
// its name and parsed back, and it counts as a member only if the same value returns.
template <class Enum>
bool IsMember(Enum value) {
    return Database::Parse<Enum>(Database::ToString(value)) == value;
}

// None is ruled out by itself: it belongs to the enum but names no system that could be shown.
bool IsSystem(Database::SystemType system) {
    return system != Database::SystemType::None && IsMember(system);
}

bool IsDatabase(Database::DatabaseType type) {
    return type != Database::DatabaseType::None && IsMember(type);
}

// An empty reference becomes an absent record, which ToModel turns back into no item.
Provider::OptionalItem ToRecord(const Ref<Item>& item) {
    if (!item) return std::nullopt;
    return Provider::SerializableAnatomyItem{Utilities::GetId(*item)};
}

// Leaves out views that are gone, so the list it makes holds no absent element.
template <class Views>
std::vector<Provider::OptionalItem> ToRecords(const Views& views) {
    std::vector<Provider::OptionalItem> records;
    for (const auto& view : views)
        if (view) records.push_back(ToRecord(view));
    return records;
}

std::optional<std::vector<std::int32_t>> ToIds(const std::optional<std::vector<Provider::OptionalItem>>& records) {
    // An absent list stays absent and does not turn into an empty one.
    if (!records) return std::nullopt;
    std::vector<std::int32_t> ids;
    // The host sends no absent element; one that comes anyway names nothing.
    for (const Provider::OptionalItem& record : *records)
        if (record) ids.push_back(record->Id);
    return ids;
}

} // namespace

bool NetworkMobileModuleProvider::HasAuthority() {
    // The leading colons are needed: inside Mobile::Networking, a plain Networking would mean this
    // namespace.
    return ::Networking::HasAuthority();
}

// Turns the wire's form into the model that the loader takes. Systems A, B, A become A, B, and if
// a level came for A alone, B gets 0. An absent list of systems or of levels reads as empty.
Models::MobileAnatomyModel NetworkMobileModuleProvider::ToModel(const Snapshot& snapshot) {
    const SerializableMobileAnatomyModel& wire = snapshot.Model;
    const auto id = [](const OptionalItem& item) { return item ? std::optional(item->Id) : std::nullopt; };
    Models::MobileAnatomyModel model{.ActiveSubpartType = wire.ActiveSubpartType,
                                     .ActiveDatabaseType = wire.ActiveDatabaseType,
                                     .InverseFadedObject = id(wire.InverseFadedAnatomyItem),
                                     .IsolatedObject = id(wire.IsolatedAnatomyItem),
                                     .SelectedObject = id(wire.SelectedAnatomyItem),
                                     .MaxSystemCount = wire.MaxSystemCount,
                                     .HiddenObjects = ToIds(snapshot.HiddenItems),
                                     .FadedObjects = ToIds(snapshot.FadedItems),
                                     .AnimatedObject = wire.AnimatedItem};
    if (wire.SelectedSubpart)
        model.SelectedSubpart = Models::MobileAnatomyModel::Subpart{.itemId = wire.SelectedSubpart->ItemId,
                                                                    .colorId = wire.SelectedSubpart->ColorId,
                                                                    .subpartType = wire.SelectedSubpart->SubpartType};
    // Oldest first, as the host's queue holds them.
    for (const Database::SystemType system : snapshot.ActiveSystems.value_or(Systems()))
        if (!std::ranges::count(model.ActiveSystems, system)) model.ActiveSystems.push_back(system);
    for (const SerializableMobileAnatomySystemModel& system :
         snapshot.Systems.value_or(std::vector<SerializableMobileAnatomySystemModel>()))
        model.SystemStructureLevels[system.SystemType] = system.CurrentStructureLevel;
    // Every shown system has a level, as the loader expects.
    for (const Database::SystemType system : model.ActiveSystems) model.SystemStructureLevels.try_emplace(system, 0);
    return model;
}

// --- The room's modules ---

void NetworkMobileModuleProvider::RegisterModules() {
    // Both OnCreate and OnStartClient come here, and a second pass would register the modules
    // twice.
    if (_modulesRegistered) return;
    using namespace Mobile::Networking::Modules;
    using namespace ::Networking::Modules;
    using Subparts = Mobile::Modules::ISubpartModule<Views::ISubpartInstance>;
    // A room module such as the one for fading gets the local module of its kind, together with
    // the Cmd methods through which its changes go to the room.
    const ::Modules::ModuleProvider& local = Local();
    ::Modules::ModuleProvider& room = _setup.networkModuleProvider->ModuleProvider();
    // Each operation asks whether this provider still lives: the modules may outlast it.
    const Ref<Self> self = *this;
    // Binds a Cmd method to the guarded reference; once the provider is gone, the call does
    // nothing. The method's result is dropped, so CmdShowFoundResult, which returns a task, has a
    // lambda of its own below.
    const auto to = [self]<class Method>(Method method) {
        return [self, method](auto&&... arguments) {
            if (self) ((*self).*method)(std::forward<decltype(arguments)>(arguments)...);
        };
    };

    // CmdSetFaded and CmdSetHidden exist for one id and for a list. The casts choose between them,
    // because `to` cannot deduce its type from an overloaded name.
    room.RegisterModule(std::make_shared<NetworkFadeModule<Item>>(
        local.GetModule<::Modules::ITypedFadeModule<Item>>(),
        to(static_cast<void (Self::*)(std::int32_t, bool)>(&Self::CmdSetFaded)),
        to(static_cast<void (Self::*)(const Ids&, bool)>(&Self::CmdSetFaded))));
    room.RegisterModule(std::make_shared<NetworkHideModule<Item>>(
        local.GetModule<::Modules::ITypedHideModule<Item>>(),
        to(static_cast<void (Self::*)(std::int32_t, bool)>(&Self::CmdSetHidden)),
        to(static_cast<void (Self::*)(const Ids&, bool)>(&Self::CmdSetHidden))));
    room.RegisterModule(std::make_shared<NetworkIsolateModule<Item>>(
        local.GetModule<Mobile::Modules::IIsolateModule<Item>>(), to(&Self::CmdSetIsolatedObject)));
    room.RegisterModule(std::make_shared<NetworkInverseFadeModule<Item>>(
        local.GetModule<Mobile::Modules::IInverseFadeModule<Item>>(), to(&Self::CmdSetInverseFadedObject)));
    room.RegisterModule(std::make_shared<NetworkSubpartModule>(
        local.GetModule<Subparts>(), to(&Self::CmdSetSubpartType), to(&Self::CmdSetSelectedSubpart)));
    room.RegisterModule(std::make_shared<NetworkLevelModule>(local.GetModule<::Modules::ILevelModule>(),
                                                             to(&Self::CmdUpdateStructureLevel)));
    // Several systems at once have no command: in a room that request does nothing.
    room.RegisterModule(std::make_shared<NetworkSystemsModule>(local.GetModule<::Modules::ISystemsModule>(),
                                                               to(&Self::CmdSetSystemActiveAsync), nullptr,
                                                               to(&Self::CmdToggleDatabaseTypeAsync)));
    room.RegisterModule(std::make_shared<NetworkSelectionModule>(local.GetModule<::Modules::ISelectionModule<Item>>(),
                                                                 to(&Self::CmdSetSelectedItem)));
    // Gets no local module, only the two requests: the reset itself happens when the room's call
    // comes back to each member.
    room.RegisterModule(
        std::make_shared<NetworkResetModule>(to(&Self::CmdResetEditedItems), to(&Self::CmdResetEditedItemsForSystems)));
    // Hands the task on, so that the search can wait for the result. With the provider gone it
    // gets an empty task.
    room.RegisterModule(std::make_shared<NetworkSearchResultModule>(
        [self](std::int32_t id) { return self ? self->CmdShowFoundResult(id) : Task<>(); }));
    room.RegisterModule(std::make_shared<NetworkUsersModule>());
    room.RegisterModule(std::make_shared<VoiceChatModule>());
    room.RegisterModule(std::make_shared<NetworkAnimationModule>(
        local.GetModule<Mobile::Modules::IAnimationControllerModule>(),
        NetworkAnimationModule::Operations{.setActiveAnimation = to(&Self::CmdSetActiveAnimation),
                                           .setAnimationSpeed = to(&Self::CmdSetAnimationSpeed),
                                           .setAnimationTime = to(&Self::CmdSetAnimationTime)}));
    _modulesRegistered = true;
}

// --- The requests, on the host ---

void NetworkMobileModuleProvider::CmdSetFaded(std::int32_t itemId, bool value) {
    // Without authority the request ends here, with no message. The Cmd methods that follow do the
    // same, and none of them changes a local module directly: that happens in the matching Rpc
    // method.
    if (HasAuthority()) _cmdSetItemFaded(itemId, value);
}
void NetworkMobileModuleProvider::CmdSetFaded(const Ids& itemIds, bool value) {
    if (HasAuthority()) _cmdSetItemsFaded(itemIds, value);
}
void NetworkMobileModuleProvider::CmdSetHidden(std::int32_t itemId, bool value) {
    if (HasAuthority()) _cmdSetItemHidden(itemId, value);
}
void NetworkMobileModuleProvider::CmdSetHidden(const Ids& itemIds, bool value) {
    if (HasAuthority()) _cmdSetItemsHidden(itemIds, value);
}
void NetworkMobileModuleProvider::CmdSetIsolatedObject(std::optional<std::int32_t> itemId) {
    if (HasAuthority()) _cmdSetIsolatedItemInternal({itemId});
}
void NetworkMobileModuleProvider::CmdSetInverseFadedObject(std::optional<std::int32_t> itemId) {
    if (HasAuthority()) _cmdSetInverseFadedItemInternal({itemId});
}
void NetworkMobileModuleProvider::CmdSetSubpartType(SubpartType type) {
    if (HasAuthority()) _cmdSetSubpartTypeInternal(type);
}
void NetworkMobileModuleProvider::CmdSetSelectedSubpart(std::optional<std::int32_t> itemId,
                                                        std::optional<std::uint8_t> colorId,
                                                        std::optional<SubpartType> type) {
    // The three values travel apart, each with its own none. Members light a region only when the
    // kind and the colour are present and the structure is found.
    if (HasAuthority()) _cmdSetSelectedSubpartInternal({itemId}, {colorId}, {type});
}
void NetworkMobileModuleProvider::CmdUpdateStructureLevel(SystemType system, std::int32_t level) {
    if (HasAuthority()) _cmdUpdateStructureLevelInternal(system, level);
}
// Returns before anything has changed, in spite of its name. The systems switch later, in
// RpcSetSystemActiveAsync.
void NetworkMobileModuleProvider::CmdSetSystemActiveAsync(SystemType system, bool value) {
    if (HasAuthority()) _cmdSetSystemActiveInternal(system, value);
}
void NetworkMobileModuleProvider::CmdToggleDatabaseTypeAsync(DatabaseType type) {
    if (HasAuthority()) _cmdToggleDatabaseTypeInternal(type);
}
void NetworkMobileModuleProvider::CmdSetSelectedItem(std::optional<std::int32_t> itemId) {
    if (HasAuthority()) _cmdSetSelectedItemInternal({itemId});
}
void NetworkMobileModuleProvider::CmdResetEditedItems() {
    if (HasAuthority()) _cmdResetEditedItemsInternal();
}
void NetworkMobileModuleProvider::CmdResetEditedItemsForSystems(const Systems& systems) {
    if (HasAuthority()) _cmdResetEditedItemsForSystemsInternal(systems);
}
void NetworkMobileModuleProvider::CmdSetActiveAnimation(std::optional<std::string> name) {
    if (HasAuthority()) _cmdSetActiveAnimationInternal(name);
}
void NetworkMobileModuleProvider::CmdSetAnimationSpeed(float speed) {
    if (HasAuthority()) _cmdSetAnimationSpeedInternal(speed);
}
void NetworkMobileModuleProvider::CmdSetAnimationTime(float time) {
    if (HasAuthority()) _cmdSetAnimationTimeInternal(time);
}

// Unlike the other requests, this one can be awaited. It marks the command with an id, waits until
// RpcShowFoundResult hears that id again, and then shows the result itself.
Task<> NetworkMobileModuleProvider::CmdShowFoundResult(std::int32_t itemId) {
    if (!HasAuthority()) co_return;
    // The id is on the list before the command is sent, so that even an immediate echo is known as
    // the host's own.
    const auto command = _ownCommands.Add();
    _cmdShowFoundResultInternal(itemId, command.id);
    // A time-out leaves the id pending, so that a late echo shows nothing.
    co_await _ownCommands.Echo(command.id, _setup.defaultCommandTimeout);
    co_await ShowFoundResult(itemId);
}

// --- The room's life ---

std::int32_t NetworkMobileModuleProvider::DeviceCap() const {
    // The local memory module must be registered by now, as the result of the look-up is used
    // untested.
    return Local().GetModule<Mobile::Modules::IMemoryManagementModule>()->GetMaxSystemCount();
}

// The weakest device decides: members that can show 5 and 3 give a room cap of 3, unless
// MostSystemCount is lower still. With no entries the answer is MostSystemCount.
std::int32_t NetworkMobileModuleProvider::RoomCap() const {
    std::int32_t cap = MostSystemCount;
    for (const auto& [key, count] : _clientsSystemCount) cap = std::min(cap, count);
    return cap;
}

void NetworkMobileModuleProvider::OnStartServer() {
    // A member of an earlier room would otherwise still hold this one's cap down.
    std::erase_if(_clientsSystemCount, [](const auto& entry) { return entry.first != OwnKey; });
    // What the earlier room sent last and this program had not made when it left will never come: a joiner's
    // snapshot must not wait for it.
    _broadcastsSent = BroadcastsApplied();
    // The subscription lasts as long as the room: OnLeaveRoom clears it.
    if (const auto manager = ::Networking::AnatomyNetworkManager::Instance())
        _disconnects = manager->ClientDisconnected().Subscribe(
            [this](const Ref<Sender>& connection) { OnClientDisconnected(connection); });
}

void NetworkMobileModuleProvider::OnCreate() {
    // At once, and not when the room lets this member in: from the start of a room the module factory hands out the
    // room's modules, which the screen and the fingers use at once.
    RegisterModules();
}

// Runs on the host as well as on the other members. The host stops half way, since the snapshot is
// taken from its own modules.
void NetworkMobileModuleProvider::OnStartClient() {
    RegisterModules();
    const std::int32_t cap = DeviceCap();
    // Kept under OwnKey, apart from the connection ids, which is why OnStartServer can clear the
    // members of an earlier room and leave this entry.
    _clientsSystemCount[OwnKey] = cap;
    if (HasAuthority()) return;
    // What comes before the snapshot waits for it, which would otherwise undo it.
    _changes.Hold();
    // The device's own cap: a scene that began in the room has set none yet.
    _cmdLoadModel(ClientInfo{cap});
}

// Drops the changes that belong to the room and gives the device its own cap back: after a room
// cap of 3, a device that can show 5 may show 5 again.
void NetworkMobileModuleProvider::OnLeaveRoom() {
    _disconnects.Clear();
    _changes.Clear();
    // Nothing here can await the task, so it is left to run by itself.
    if (const auto limited = Local().GetModule<Mobile::Modules::ICountLimitedSystemsModule>())
        (void)limited->SetMaxSystemCount(DeviceCap());
}

// --- On the server ---

bool NetworkMobileModuleProvider::FromHost(Sender& sender, std::string_view call) {
    // The Cmd methods test for authority on the device that asks. This is the server's own test,
    // made on the connection that the request came from.
    return Fits(sender, sender.IsHost(), call, "only the host changes what the room shows");
}

// The one request that members other than the host make, and so the one handler without the
// FromHost test.
void NetworkMobileModuleProvider::OnLoadModel(Sender& sender, ClientInfo info) {
    // Any member may say anything: a cap of 0 would switch every system off for the whole room.
    const std::int32_t cap = std::clamp(info.MaxSystemCount, LeastSystemCount, MostSystemCount);
    // The join goes on with the corrected cap, and the log keeps the figure that the member gave.
    if (cap != info.MaxSystemCount)
        Log::Warning("Member {} said it can show {} systems; it is given {}", sender.Id(), info.MaxSystemCount, cap);
    (void)JoinAsync(sender, cap);
}

// Holds the joiner by reference, because the connection can close during the waits below. That is
// why it is tested again before the snapshot is sent.
Task<> NetworkMobileModuleProvider::JoinAsync(Ref<Sender> joiner, std::int32_t cap) {
    // Entered before the first wait, so that another join running meanwhile already counts this
    // device.
    _clientsSystemCount[joiner->Id()] = cap;
    // The host's own client makes a change a frame after the server sent it, and the joiner, not yet in the room
    // then, never heard of it: the snapshot waits until the host has made all it was sent.
    if (IsClient()) {
        // The count is taken once, here. Changes sent later reach the joiner too, which holds them
        // until its snapshot is loaded, so there is no need to wait for them.
        const std::uint64_t sent = _broadcastsSent;
        co_await WaitUntil([this, sent] { return BroadcastsApplied() >= sent; });
    }
    // Worked out after the wait, as members may have come or gone in the meantime.
    const std::int32_t roomCap = RoomCap();
    const auto limited = Local().GetModule<Mobile::Modules::ICountLimitedSystemsModule>();
    // The host comes down to the new cap before its state is read. With five systems on and a
    // joiner that can show 3, the two oldest go first, and the snapshot then lists three.
    if (roomCap < limited->MaxSystemCount()) co_await limited->SetMaxSystemCount(roomCap);
    // Goes to the whole room, as the members already in it have to come down to the same cap.
    Send(_rpcSetMaxSystemCount, roomCap);
    // Sent on the same ordered channel, so the cap arrives first.
    if (joiner && joiner->IsOpen()) _targetLoadAnatomyModel(*joiner, TakeSnapshot(roomCap));
}

// Reads the host's local modules without suspending, so the parts of the snapshot belong to the
// same moment.
NetworkMobileModuleProvider::Snapshot NetworkMobileModuleProvider::TakeSnapshot(std::int32_t maxSystemCount) const {
    const ::Modules::ModuleProvider& local = Local();
    const auto subparts = local.GetModule<Mobile::Modules::ISubpartModule<Views::ISubpartInstance>>();
    const auto limited = local.GetModule<Mobile::Modules::ICountLimitedSystemsModule>();
    const auto animations = local.GetModule<Mobile::Modules::IAnimationControllerModule>();
    Snapshot snapshot;
    SerializableMobileAnatomyModel& model = snapshot.Model;
    model.ActiveSubpartType = subparts->ActiveSubpartType();
    model.ActiveDatabaseType = limited->ActiveDatabaseType();
    model.InverseFadedAnatomyItem =
        ToRecord(local.GetModule<Mobile::Modules::IInverseFadeModule<Item>>()->InverseFadedObject());
    model.IsolatedAnatomyItem = ToRecord(local.GetModule<Mobile::Modules::IIsolateModule<Item>>()->IsolatedObject());
    model.SelectedAnatomyItem = ToRecord(local.GetModule<::Modules::ISelectionModule<Item>>()->SelectedObject());
    // The animation module may be absent, and then the snapshot names no animation.
    model.AnimatedItem = animations ? animations->ActiveAnimation() : std::nullopt;
    // The region object exists on this device only. The structure's id, the colour and the kind
    // are enough for another device to find its own.
    if (const Ref<Views::ISubpartInstance> lit = subparts->SelectedSubpart())
        model.SelectedSubpart = SerializableSubpart{.ItemId = Utilities::GetId(lit->Host()),
                                                    .ColorId = lit->Data().ColorId,
                                                    .SubpartType = lit->Data().SubpartType};
    model.MaxSystemCount = maxSystemCount;

    // Oldest first, so that at the cap the joiner lets the same system go as the host.
    Systems active;
    // The queue gives the order, but it can name systems that are not on yet; the next loop adds
    // active ones that the queue lacks. A queue of A, B, C with A, C, D active gives A, C, D.
    for (const SystemType system : limited->SystemsQueue())
        if (limited->ActiveSystems().contains(system) && !std::ranges::count(active, system)) active.push_back(system);
    for (const SystemType system : limited->ActiveSystems())
        if (!std::ranges::count(active, system)) active.push_back(system);
    const auto& levels = local.GetModule<::Modules::ILevelModule>()->SystemStructureLevels();
    // Made even when no system is on, so that the joiner gets an empty list and not an absent one.
    snapshot.Systems.emplace();
    for (const SystemType system : active) {
        // A system without a recorded level goes out with 0, the same value that ToModel fills in.
        const auto level = levels.find(system);
        snapshot.Systems->push_back({level != levels.end() ? level->second : 0, system});
    }
    snapshot.ActiveSystems = active;
    snapshot.HiddenItems = ToRecords(local.GetModule<::Modules::ITypedHideModule<Item>>()->HiddenItems());
    snapshot.FadedItems = ToRecords(local.GetModule<::Modules::ITypedFadeModule<Item>>()->FadedItems());
    return snapshot;
}

// When the weakest device leaves, the cap can rise: with 5 and 3 in the room, the departure of the
// 3 leaves 5. Systems that were sent away for the lower cap do not come back by themselves.
void NetworkMobileModuleProvider::OnClientDisconnected(const Ref<Sender>& connection) {
    if (!connection) return;
    const int id = connection->Id();
    // Has to come before RoomCap is read, which would otherwise still count the device that left.
    _clientsSystemCount.erase(id);
    // The host's own client goes with the room.
    if (id == Sender::HostId) return;
    _cmdSetMaxSystemsCount(RoomCap());
}

void NetworkMobileModuleProvider::OnSetMaxSystemsCount(Sender& sender, std::int32_t count) {
    // Kept within the limits here, and once more by each member in RpcSetMaxSystemCount.
    if (FromHost(sender, "CmdSetMaxSystemsCount"))
        Send(_rpcSetMaxSystemCount, std::clamp(count, LeastSystemCount, MostSystemCount));
}

void NetworkMobileModuleProvider::OnUpdateStructureLevel(Sender& sender, SystemType system, std::int32_t level) {
    constexpr auto call = "CmdUpdateStructureLevelInternal";
    // The order of the tests matters: the values are looked at only once the sender is known to be
    // the host. The handlers below keep to it.
    if (FromHost(sender, call) && Fits(sender, IsSystem(system), call)) Send(_rpcUpdateStructureLevel, system, level);
}

void NetworkMobileModuleProvider::OnSetSystemActive(Sender& sender, SystemType system, bool value) {
    constexpr auto call = "CmdSetSystemActiveInternal";
    if (FromHost(sender, call) && Fits(sender, IsSystem(system), call)) Send(_rpcSetSystemActiveAsync, system, value);
}

void NetworkMobileModuleProvider::OnToggleDatabaseType(Sender& sender, DatabaseType type) {
    constexpr auto call = "CmdToggleDatabaseTypeInternal";
    if (FromHost(sender, call) && Fits(sender, IsDatabase(type), call)) Send(_rpcToggleDatabaseTypeAsync, type);
}

void NetworkMobileModuleProvider::OnSetItemFaded(Sender& sender, std::int32_t id, bool value) {
    // The id is not looked up on the server. A member that cannot find the structure leaves the
    // change out when it gets there.
    if (FromHost(sender, "CmdSetItemFaded")) Send(_rpcSetItemFaded, id, value);
}

void NetworkMobileModuleProvider::OnSetItemsFaded(Sender& sender, const Ids& ids, bool value) {
    if (FromHost(sender, "CmdSetItemsFaded")) Send(_rpcSetItemsFaded, ids, value);
}

void NetworkMobileModuleProvider::OnSetItemHidden(Sender& sender, std::int32_t id, bool value) {
    if (FromHost(sender, "CmdSetItemHidden")) Send(_rpcSetItemHidden, id, value);
}

void NetworkMobileModuleProvider::OnSetItemsHidden(Sender& sender, const Ids& ids, bool value) {
    if (FromHost(sender, "CmdSetItemsHidden")) Send(_rpcSetItemsHidden, ids, value);
}

void NetworkMobileModuleProvider::OnSetSelectedItem(Sender& sender, NullableInt id) {
    // An absent id is a proper request and passes like any other. It reaches the local module as a
    // null item.
    if (FromHost(sender, "CmdSetSelectedItemInternal")) Send(_rpcSetSelectedItem, id);
}

void NetworkMobileModuleProvider::OnSetInverseFadedItem(Sender& sender, NullableInt id) {
    if (FromHost(sender, "CmdSetInverseFadedItemInternal")) Send(_rpcSetInverseFadedItem, id);
}

void NetworkMobileModuleProvider::OnSetIsolatedItem(Sender& sender, NullableInt id) {
    if (FromHost(sender, "CmdSetIsolatedItemInternal")) Send(_rpcSetIsolatedItem, id);
}

void NetworkMobileModuleProvider::OnSetSubpartType(Sender& sender, SubpartType type) {
    constexpr auto call = "CmdSetSubpartTypeInternal";
    // Tested with IsMember alone, so None is not ruled out as it is for systems and databases.
    if (FromHost(sender, call) && Fits(sender, IsMember(type), call)) Send(_rpcSetSubpartType, type);
}

void NetworkMobileModuleProvider::OnSetSelectedSubpart(Sender& sender, NullableInt id, NullableByte color,
                                                       NullableSubpartType type) {
    constexpr auto call = "CmdSetSelectedSubpartInternal";
    // An absent kind is allowed, because that is how the members are told that no region is lit.
    if (FromHost(sender, call) && Fits(sender, !type.value || IsMember(*type.value), call))
        Send(_rpcSetSelectedSubpart, id, color, type);
}

void NetworkMobileModuleProvider::OnResetEditedItems(Sender& sender) {
    if (FromHost(sender, "CmdResetEditedItemsInternal")) Send(_rpcResetEditedItems);
}

void NetworkMobileModuleProvider::OnResetEditedItemsForSystems(Sender& sender, const Systems& systems) {
    constexpr auto call = "CmdResetEditedItemsForSystemsInternal";
    // One unknown system refuses the whole list. An empty list passes, as all_of is true for it.
    if (FromHost(sender, call) && Fits(sender, std::ranges::all_of(systems, IsSystem), call))
        Send(_rpcResetEditedItemsForSystems, systems);
}

void NetworkMobileModuleProvider::OnShowFoundResult(Sender& sender, std::int32_t id, const Bytes& command) {
    constexpr auto call = "CmdShowFoundResultInternal";
    // A command's id must be exactly 16 bytes long. It goes on unchanged, so that the host can
    // recognise its own echo.
    if (FromHost(sender, call) && Fits(sender, command.size() == 16, call)) Send(_rpcShowFoundResult, id, command);
}

void NetworkMobileModuleProvider::OnSetActiveAnimation(Sender& sender, const std::optional<std::string>& name) {
    constexpr auto call = "CmdSetActiveAnimationInternal";
    // Only an animation that the pack lists is loaded; an empty name puts the body away without one.
    if (FromHost(sender, call) &&
        Fits(sender, !name || name->empty() || Mobile::Modules::IsListedAnimation(*name), call))
        Send(_rpcSetActiveAnimation, name);
}

void NetworkMobileModuleProvider::OnSetAnimationSpeed(Sender& sender, float speed) {
    constexpr auto call = "CmdSetAnimationSpeedInternal";
    // Refuses NaN and the infinities, which would stay in any time reckoned from them. Every
    // finite speed passes, negative ones included.
    if (FromHost(sender, call) && Fits(sender, std::isfinite(speed), call)) Send(_rpcSetAnimationSpeed, speed);
}

void NetworkMobileModuleProvider::OnSetAnimationTime(Sender& sender, float time) {
    constexpr auto call = "CmdSetAnimationTimeInternal";
    if (FromHost(sender, call) && Fits(sender, std::isfinite(time), call)) Send(_rpcSetAnimationTime, time);
}

// --- On every member ---

Ref<Item> NetworkMobileModuleProvider::ResolveItem(std::optional<std::int32_t> id) const {
    // Goes from the id to the database record and from there to the view on this device. Without
    // an id, a module or a record the answer is null, so callers must be ready for it.
    if (!id) return nullptr;
    const auto database = Local().GetModule<::Modules::IAnatomyDatabaseModule>();
    const auto instances = Local().GetModule<Mobile::Modules::IInstanceProviderModule>();
    if (!database || !instances) return nullptr;
    const Database::AnatomyItem* record = nullptr;
    try {
        // An id that the database does not hold is reported by an exception. It is caught here, so
        // that one unknown structure does not break off the room's change.
        record = &database->GetItemData(*id);
    } catch (const std::exception&) {
        return nullptr;
    }
    return Mobile::Modules::FindView(*instances, *record);
}

// Ids without a view are left out, so the result can be shorter than the list, or empty.
std::vector<Ref<Item>> NetworkMobileModuleProvider::ResolveItems(const Ids& ids) const {
    std::vector<Ref<Item>> views;
    for (const std::int32_t id : ids)
        if (Ref<Item> view = ResolveItem(id)) views.push_back(std::move(view));
    return views;
}

Task<> NetworkMobileModuleProvider::SetSystemActive(SystemType system, bool value) {
    const auto systems = Local().GetModule<::Modules::ISystemsModule>();
    // A change that the snapshot already holds is not made twice: the cap's queue would count the system twice.
    if (systems->ActiveSystems().contains(system) == value) co_return;
    co_await systems->SetSystemActiveAsync(system, value);
}

Task<> NetworkMobileModuleProvider::ToggleDatabaseType(DatabaseType type) {
    const auto systems = Local().GetModule<::Modules::ISystemsModule>();
    // A switch to the shown database would clear the marks of every shown structure.
    if (systems->ActiveDatabaseType() == type) co_return;
    co_await systems->ToggleDatabaseTypeAsync(type);
}

// Looks the record up by itself and not through ResolveItem, since the search module takes a
// record and not a view. An unknown id is logged, and nothing is shown.
Task<> NetworkMobileModuleProvider::ShowFoundResult(std::int32_t id) {
    const Database::AnatomyItem* record = nullptr;
    try {
        record = &Local().GetModule<::Modules::IAnatomyDatabaseModule>()->GetItemData(id);
    } catch (const std::exception&) {
        Log::Warning("The room's search found {}, which this database does not hold", id);
        co_return;
    }
    co_await Local().GetModule<Mobile::Modules::ISearchResultModule>()->ShowFoundResult(record);
}

void NetworkMobileModuleProvider::RpcUpdateStructureLevel(SystemType system, std::int32_t level) {
    // AtOnce is for a change with nothing to wait for. Changes that return a task, such as a
    // switch of systems, go to Apply as they are.
    _changes.Apply(RoomChanges::AtOnce(
        [this, system, level] { Local().GetModule<::Modules::ILevelModule>()->UpdateStructureLevel(system, level); }));
}

void NetworkMobileModuleProvider::RpcSetSystemActiveAsync(SystemType system, bool value) {
    // The test for a system that is already on runs when the change is made, not when it arrives.
    // After a wait for the snapshot it therefore sees the state that the snapshot left.
    _changes.Apply([this, system, value] { return SetSystemActive(system, value); });
}

void NetworkMobileModuleProvider::RpcToggleDatabaseTypeAsync(DatabaseType type) {
    _changes.Apply([this, type] { return ToggleDatabaseType(type); });
}

void NetworkMobileModuleProvider::RpcSetItemFaded(std::int32_t id, bool value) {
    _changes.Apply(RoomChanges::AtOnce([this, id, value] {
        // Without a view there is nothing to fade on this device, and the change is passed over
        // here alone.
        if (const Ref<Item> view = ResolveItem(id))
            Local().GetModule<::Modules::ITypedFadeModule<Item>>()->SetItemFaded(*view, value);
    }));
}

void NetworkMobileModuleProvider::RpcSetItemsFaded(const Ids& ids, bool value) {
    // The ids are copied into the change, because it may run after this call has returned and its
    // arguments are gone.
    _changes.Apply(RoomChanges::AtOnce([this, ids, value] {
        Local().GetModule<::Modules::ITypedFadeModule<Item>>()->SetItemsFaded(ResolveItems(ids), value);
    }));
}

void NetworkMobileModuleProvider::RpcSetItemHidden(std::int32_t id, bool value) {
    _changes.Apply(RoomChanges::AtOnce([this, id, value] {
        if (const Ref<Item> view = ResolveItem(id))
            Local().GetModule<::Modules::ITypedHideModule<Item>>()->SetItemHidden(*view, value);
    }));
}

void NetworkMobileModuleProvider::RpcSetItemsHidden(const Ids& ids, bool value) {
    _changes.Apply(RoomChanges::AtOnce([this, ids, value] {
        Local().GetModule<::Modules::ITypedHideModule<Item>>()->SetItemsHidden(ResolveItems(ids), value);
    }));
}

void NetworkMobileModuleProvider::RpcSetSelectedItem(NullableInt id) {
    _changes.Apply(RoomChanges::AtOnce([this, id] {
        // Passed on without a test, unlike in fading and hiding, because null means no selection.
        // An id that this device cannot resolve has the same effect. Inverse fading and isolation
        // below work the same way.
        Local().GetModule<::Modules::ISelectionModule<Item>>()->SetSelectedObject(ResolveItem(id.value));
    }));
}

void NetworkMobileModuleProvider::RpcSetInverseFadedItem(NullableInt id) {
    _changes.Apply(RoomChanges::AtOnce([this, id] {
        Local().GetModule<Mobile::Modules::IInverseFadeModule<Item>>()->SetInverseFadedObject(ResolveItem(id.value));
    }));
}

void NetworkMobileModuleProvider::RpcSetIsolatedItem(NullableInt id) {
    _changes.Apply(RoomChanges::AtOnce([this, id] {
        Local().GetModule<Mobile::Modules::IIsolateModule<Item>>()->SetIsolatedObject(ResolveItem(id.value));
    }));
}

void NetworkMobileModuleProvider::RpcSetSubpartType(SubpartType type) {
    _changes.Apply(RoomChanges::AtOnce(
        [this, type] { Local().GetModule<::Modules::ISubpartTypeModule>()->SetSubpartType(type); }));
}

void NetworkMobileModuleProvider::RpcSetSelectedSubpart(NullableInt id, NullableByte color, NullableSubpartType type) {
    _changes.Apply(RoomChanges::AtOnce([this, id, color, type] {
        Ref<Views::ISubpartInstance> lit;
        // A structure and a colour without a kind of regions light nothing: every region has one of the three.
        if (type.value && color.value)
            if (const Ref<Item> host = ResolveItem(id.value)) lit = host->GetSubpartInstance(*type.value, *color.value);
        // Called with an empty reference too, which takes the place of the region lit before.
        Local().GetModule<Mobile::Modules::ISubpartModule<Views::ISubpartInstance>>()->SetSelectedSubpart(lit);
    }));
}

void NetworkMobileModuleProvider::RpcResetEditedItems() {
    _changes.Apply(
        RoomChanges::AtOnce([this] { Local().GetModule<Mobile::Modules::IResetModule>()->ResetEditedItems(); }));
}

void NetworkMobileModuleProvider::RpcResetEditedItemsForSystems(const Systems& systems) {
    _changes.Apply(RoomChanges::AtOnce(
        [this, systems] { Local().GetModule<Mobile::Modules::IResetModule>()->ResetEditedItemsForSystems(systems); }));
}

void NetworkMobileModuleProvider::RpcShowFoundResult(std::int32_t id, const Bytes& command) {
    // The host's own echo: its request shows the result once it has come back.
    if (_ownCommands.Heard(command)) return void(++_ownEchoes);
    // Waits its turn like any other change, so a joiner does not show a result before its snapshot
    // is loaded.
    _changes.Apply([this, id] { return ShowFoundResult(id); });
}

void NetworkMobileModuleProvider::RpcSetMaxSystemCount(std::int32_t count) {
    // Returns the task and does without AtOnce, because a lower cap may first have to hide
    // systems.
    _changes.Apply([this, count] {
        return Local().GetModule<Mobile::Modules::ICountLimitedSystemsModule>()->SetMaxSystemCount(
            std::clamp(count, LeastSystemCount, MostSystemCount));
    });
}

void NetworkMobileModuleProvider::RpcSetActiveAnimation(const std::optional<std::string>& name) {
    _changes.Apply(RoomChanges::AtOnce([this, name] {
        // A device without the animation module ignores the change; the calls for speed and time
        // do likewise.
        if (const auto animations = Local().GetModule<Mobile::Modules::IAnimationControllerModule>())
            animations->SetActiveAnimation(name);
    }));
}

void NetworkMobileModuleProvider::RpcSetAnimationSpeed(float speed) {
    _changes.Apply(RoomChanges::AtOnce([this, speed] {
        if (const auto animations = Local().GetModule<Mobile::Modules::IAnimationControllerModule>())
            animations->SetAnimationSpeed(speed);
    }));
}

void NetworkMobileModuleProvider::RpcSetAnimationTime(float time) {
    _changes.Apply(RoomChanges::AtOnce([this, time] {
        if (const auto animations = Local().GetModule<Mobile::Modules::IAnimationControllerModule>())
            animations->SetAnimationTime(time);
    }));
}

// Sent by JoinAsync to the joiner alone. The model is made while the change is being built, so the
// later load does not depend on `snapshot` still being there.
void NetworkMobileModuleProvider::TargetLoadAnatomyModel(const Snapshot& snapshot) {
    // The snapshot goes first, and what came before it waits until it is loaded.
    _changes.Release([this, model = ToModel(snapshot)] {
        return Local().GetModule<Common::Modules::IModelLoaderModule<Models::MobileAnatomyModel>>()->LoadModel(model);
    });
}

} // namespace Mobile::Networking
