#pragma once

#include "anatomy_data/modules/module_provider.h"
#include "engine/core/subscription.h"
#include "engine/net/calls.h"
#include "foundation/lifetime/disposable_network_behaviour.h"
#include "mobile/models/mobile_anatomy_model.h"
#include "mobile/modules/mobile_module_interfaces.h"
#include "mobile/networking/mobile_room_wire.h"
#include "rooms/sync/room_changes.h"

#include <map>

namespace Mobile::Networking {

/// Keeps the anatomy of a room of phones and tablets in step with the host's. It fills the room's module provider
/// with modules that read the single player's and turn each change into a command; only the host sends them, the
/// server carries them out only when they come over the host's own connection, and every member, the host too, makes
/// the change when the broadcast comes back. A member that joins sends its device's cap on shown systems and gets one
/// snapshot; the room's cap is the least of all of them.
///
/// One stands in the phone's scene, with an identity of its own, owned by nobody.
class NetworkMobileModuleProvider final : public DisposableNetworkBehaviour {
public:
    // What travels, field by field in this order. The names of the calls and of the class are part of it.

    struct ClientInfo {
        std::int32_t MaxSystemCount = 0;
        friend auto WireFields(ClientInfo& info) { return std::tie(info.MaxSystemCount); }
    };
    /// Travels behind a flag; absent is none.
    struct SerializableAnatomyItem {
        std::int32_t Id = 0;
        bool operator==(const SerializableAnatomyItem&) const = default;
        friend auto WireFields(SerializableAnatomyItem& item) { return std::tie(item.Id); }
    };
    struct SerializableSubpart {
        std::int32_t ItemId = 0;
        std::uint8_t ColorId = 0;
        Database::SubpartType SubpartType = Database::SubpartType::SP0;
        bool operator==(const SerializableSubpart&) const = default;
        friend auto WireFields(SerializableSubpart& s) { return std::tie(s.ItemId, s.ColorId, s.SubpartType); }
    };
    struct SerializableMobileAnatomySystemModel {
        std::int32_t CurrentStructureLevel = 0;
        Database::SystemType SystemType = Database::SystemType::None;
        bool operator==(const SerializableMobileAnatomySystemModel&) const = default;
        friend auto WireFields(SerializableMobileAnatomySystemModel& s) {
            return std::tie(s.CurrentStructureLevel, s.SystemType);
        }
    };
    using OptionalItem = std::optional<SerializableAnatomyItem>;
    struct SerializableMobileAnatomyModel {
        Database::SubpartType ActiveSubpartType = Database::SubpartType::SP0;
        Database::DatabaseType ActiveDatabaseType = Database::DatabaseType::Male;
        OptionalItem InverseFadedAnatomyItem, IsolatedAnatomyItem, SelectedAnatomyItem;
        std::optional<std::string> AnimatedItem;
        std::optional<SerializableSubpart> SelectedSubpart;
        std::int32_t MaxSystemCount = 0;
        bool operator==(const SerializableMobileAnatomyModel&) const = default;
        friend auto WireFields(SerializableMobileAnatomyModel& m) {
            return std::tie(m.ActiveSubpartType, m.ActiveDatabaseType, m.InverseFadedAnatomyItem, m.IsolatedAnatomyItem,
                            m.SelectedAnatomyItem, m.AnimatedItem, m.SelectedSubpart, m.MaxSystemCount);
        }
    };
    /// What a joiner gets. Its systems come oldest first, so that at the cap every member lets the same one go.
    struct Snapshot {
        SerializableMobileAnatomyModel Model;
        std::optional<std::vector<SerializableMobileAnatomySystemModel>> Systems;
        std::optional<std::vector<Database::SystemType>> ActiveSystems;
        std::optional<std::vector<OptionalItem>> HiddenItems, FadedItems;
        bool operator==(const Snapshot&) const = default;
        friend auto WireFields(Snapshot& s) {
            return std::tie(s.Model, s.Systems, s.ActiveSystems, s.HiddenItems, s.FadedItems);
        }
    };

    struct Setup {
        /// The edition's own modules, which every broadcast changes and every snapshot reads; and the room's, which
        /// this fills once and the module factory hands out while a room is on.
        Engine::Ref<::Modules::ModuleProviderBehaviour> singlePlayerModuleProvider, networkModuleProvider;
        /// How long the host waits for the echo of a search's result.
        std::chrono::milliseconds defaultCommandTimeout{5000};
    };
    explicit NetworkMobileModuleProvider(Setup setup) : _setup(std::move(setup)) {}

    /// Whether this program runs the room's server: only then may it change what the room shows.
    static bool HasAuthority();
    /// The model that a joiner loads from a snapshot.
    static Models::MobileAnatomyModel ToModel(const Snapshot& snapshot);

    // Each sends its command where this program has authority, and otherwise does nothing.

    void CmdSetFaded(std::int32_t itemId, bool value);
    void CmdSetFaded(const std::vector<std::int32_t>& itemIds, bool value);
    void CmdSetHidden(std::int32_t itemId, bool value);
    void CmdSetHidden(const std::vector<std::int32_t>& itemIds, bool value);
    void CmdSetIsolatedObject(std::optional<std::int32_t> itemId);
    void CmdSetInverseFadedObject(std::optional<std::int32_t> itemId);
    void CmdSetSubpartType(Database::SubpartType type);
    void CmdSetSelectedSubpart(std::optional<std::int32_t> itemId, std::optional<std::uint8_t> colorId,
                               std::optional<Database::SubpartType> type);
    void CmdUpdateStructureLevel(Database::SystemType system, std::int32_t level);
    void CmdSetSystemActiveAsync(Database::SystemType system, bool value);
    void CmdToggleDatabaseTypeAsync(Database::DatabaseType type);
    void CmdSetSelectedItem(std::optional<std::int32_t> itemId);
    void CmdResetEditedItems();
    void CmdResetEditedItemsForSystems(const std::vector<Database::SystemType>& systems);
    /// None brings the body back.
    void CmdSetActiveAnimation(std::optional<std::string> name);
    void CmdSetAnimationSpeed(float speed);
    void CmdSetAnimationTime(float time);
    /// Shows a search's result in the whole room, and ends once it is shown here: on the host after its echo, which it
    /// awaits for `defaultCommandTimeout` before it fails with `OperationCancelled`. Elsewhere it does nothing.
    Engine::Task<> CmdShowFoundResult(std::int32_t itemId);

    /// The snapshot of what this program shows, with that cap.
    Snapshot TakeSnapshot(std::int32_t maxSystemCount) const;
    /// On the server: each member's cap by its connection's number, and this program's own under -1.
    const std::map<std::int32_t, std::int32_t>& ClientsSystemCount() const { return _clientsSystemCount; }
    bool ModulesRegistered() const { return _modulesRegistered; }
    /// Broadcasts that wait for the snapshot, or for the changes before them.
    std::size_t WaitingChanges() const { return _changes.Waiting(); }

private:
    using Self = NetworkMobileModuleProvider;
    using Sender = Engine::Net::Connection;
    using SystemType = Database::SystemType;
    using DatabaseType = Database::DatabaseType;
    using SubpartType = Database::SubpartType;
    using Systems = std::vector<SystemType>;
    using Ids = std::vector<std::int32_t>;
    static constexpr std::int32_t OwnKey = -1;
    static constexpr Engine::Net::CallName Call(std::string_view name) {
        return {"Mobile.Networking.NetworkMobileModuleProvider", name};
    }
    static constexpr Engine::Net::From Anyone = Engine::Net::From::Anyone;

    void OnCreate() override;
    void OnStartServer() override;
    void OnStartClient() override;
    /// The client's end: this device's own cap again.
    void OnLeaveRoom() override;
    void RegisterModules();
    ::Modules::ModuleProvider& Local() const { return _setup.singlePlayerModuleProvider->ModuleProvider(); }
    std::int32_t DeviceCap() const;
    std::int32_t RoomCap() const;
    Engine::Ref<Modules::Item> ResolveItem(std::optional<std::int32_t> id) const;
    std::vector<Engine::Ref<Modules::Item>> ResolveItems(const Ids& ids) const;

    // On the server.
    /// Whether it came over the host's own connection; the first of each member's others is logged.
    static bool FromHost(Sender& sender, std::string_view call);
    void OnLoadModel(Sender& sender, ClientInfo info);
    Engine::Task<> JoinAsync(Engine::Ref<Sender> joiner, std::int32_t cap);
    void OnClientDisconnected(const Engine::Ref<Sender>& connection);
    void OnUpdateStructureLevel(Sender& sender, SystemType system, std::int32_t level);
    void OnSetSystemActive(Sender& sender, SystemType system, bool value);
    void OnToggleDatabaseType(Sender& sender, DatabaseType type);
    void OnSetItemFaded(Sender& sender, std::int32_t id, bool value);
    void OnSetItemsFaded(Sender& sender, const Ids& ids, bool value);
    void OnSetItemHidden(Sender& sender, std::int32_t id, bool value);
    void OnSetItemsHidden(Sender& sender, const Ids& ids, bool value);
    void OnSetSelectedItem(Sender& sender, NullableInt id);
    void OnSetInverseFadedItem(Sender& sender, NullableInt id);
    void OnSetIsolatedItem(Sender& sender, NullableInt id);
    void OnSetSubpartType(Sender& sender, SubpartType type);
    void OnSetSelectedSubpart(Sender& sender, NullableInt id, NullableByte color, NullableSubpartType type);
    void OnResetEditedItems(Sender& sender);
    void OnResetEditedItemsForSystems(Sender& sender, const Systems& systems);
    void OnShowFoundResult(Sender& sender, std::int32_t id, const Engine::Bytes& command);
    void OnSetMaxSystemsCount(Sender& sender, std::int32_t count);
    void OnSetActiveAnimation(Sender& sender, const std::optional<std::string>& name);
    void OnSetAnimationSpeed(Sender& sender, float speed);
    void OnSetAnimationTime(Sender& sender, float time);

    // On every member.
    /// Broadcasts that this program's client has made, or on the host has let pass as its own echoes.
    std::uint64_t BroadcastsApplied() const { return _changes.Made() + _ownEchoes; }
    Engine::Task<> SetSystemActive(SystemType system, bool value);
    Engine::Task<> ToggleDatabaseType(DatabaseType type);
    Engine::Task<> ShowFoundResult(std::int32_t id);
    void RpcUpdateStructureLevel(SystemType system, std::int32_t level);
    void RpcSetSystemActiveAsync(SystemType system, bool value);
    void RpcToggleDatabaseTypeAsync(DatabaseType type);
    void RpcSetItemFaded(std::int32_t id, bool value);
    void RpcSetItemsFaded(const Ids& ids, bool value);
    void RpcSetItemHidden(std::int32_t id, bool value);
    void RpcSetItemsHidden(const Ids& ids, bool value);
    void RpcSetSelectedItem(NullableInt id);
    void RpcSetInverseFadedItem(NullableInt id);
    void RpcSetIsolatedItem(NullableInt id);
    void RpcSetSubpartType(SubpartType type);
    void RpcSetSelectedSubpart(NullableInt id, NullableByte color, NullableSubpartType type);
    void RpcResetEditedItems();
    void RpcResetEditedItemsForSystems(const Systems& systems);
    void RpcShowFoundResult(std::int32_t id, const Engine::Bytes& command);
    void RpcSetMaxSystemCount(std::int32_t count);
    void RpcSetActiveAnimation(const std::optional<std::string>& name);
    void RpcSetAnimationSpeed(float speed);
    void RpcSetAnimationTime(float time);
    void TargetLoadAnatomyModel(const Snapshot& snapshot);

    /// Counts what the server sends, for the snapshot to wait for.
    template <class Call, class... Args>
    void Send(const Call& call, const Args&... arguments) {
        ++_broadcastsSent;
        call(arguments...);
    }

    template <class... Args>
    using Command = Engine::Net::Command<Args...>;
    template <class... Args>
    using Broadcast = Engine::Net::Broadcast<Args...>;

    Setup _setup;
    ::Networking::OwnCommands _ownCommands;
    std::map<std::int32_t, std::int32_t> _clientsSystemCount;
    bool _modulesRegistered = false;
    /// The room's broadcasts, made in their order, and on a joiner only once its snapshot is loaded: a change that a
    /// system still loading, or the snapshot, would undo.
    ::Networking::RoomChanges _changes;
    /// Broadcasts that the server sent, and the host's own echoes of the search that it let pass.
    std::uint64_t _broadcastsSent = 0, _ownEchoes = 0;
    Engine::SerialDisposable _disconnects;

    // The commands, broadcasts and the targeted call, in the order in which every member registers them.
    Command<ClientInfo> _cmdLoadModel{*this, Call("CmdLoadModel"), &Self::OnLoadModel, Anyone};
    Command<SystemType, std::int32_t> _cmdUpdateStructureLevelInternal{*this, Call("CmdUpdateStructureLevelInternal"),
                                                                       &Self::OnUpdateStructureLevel, Anyone};
    Command<SystemType, bool> _cmdSetSystemActiveInternal{*this, Call("CmdSetSystemActiveInternal"),
                                                          &Self::OnSetSystemActive, Anyone};
    Command<DatabaseType> _cmdToggleDatabaseTypeInternal{*this, Call("CmdToggleDatabaseTypeInternal"),
                                                         &Self::OnToggleDatabaseType, Anyone};
    Command<std::int32_t, bool> _cmdSetItemFaded{*this, Call("CmdSetItemFaded"), &Self::OnSetItemFaded, Anyone};
    Command<Ids, bool> _cmdSetItemsFaded{*this, Call("CmdSetItemsFaded"), &Self::OnSetItemsFaded, Anyone};
    Command<std::int32_t, bool> _cmdSetItemHidden{*this, Call("CmdSetItemHidden"), &Self::OnSetItemHidden, Anyone};
    Command<Ids, bool> _cmdSetItemsHidden{*this, Call("CmdSetItemsHidden"), &Self::OnSetItemsHidden, Anyone};
    Command<NullableInt> _cmdSetSelectedItemInternal{*this, Call("CmdSetSelectedItemInternal"),
                                                     &Self::OnSetSelectedItem, Anyone};
    Command<NullableInt> _cmdSetInverseFadedItemInternal{*this, Call("CmdSetInverseFadedItemInternal"),
                                                         &Self::OnSetInverseFadedItem, Anyone};
    Command<NullableInt> _cmdSetIsolatedItemInternal{*this, Call("CmdSetIsolatedItemInternal"),
                                                     &Self::OnSetIsolatedItem, Anyone};
    Command<SubpartType> _cmdSetSubpartTypeInternal{*this, Call("CmdSetSubpartTypeInternal"), &Self::OnSetSubpartType,
                                                    Anyone};
    Command<NullableInt, NullableByte, NullableSubpartType> _cmdSetSelectedSubpartInternal{
        *this, Call("CmdSetSelectedSubpartInternal"), &Self::OnSetSelectedSubpart, Anyone};
    Command<> _cmdResetEditedItemsInternal{*this, Call("CmdResetEditedItemsInternal"), &Self::OnResetEditedItems,
                                           Anyone};
    Command<Systems> _cmdResetEditedItemsForSystemsInternal{*this, Call("CmdResetEditedItemsForSystemsInternal"),
                                                            &Self::OnResetEditedItemsForSystems, Anyone};
    Command<std::int32_t, Engine::Bytes> _cmdShowFoundResultInternal{*this, Call("CmdShowFoundResultInternal"),
                                                                     &Self::OnShowFoundResult, Anyone};
    Command<std::int32_t> _cmdSetMaxSystemsCount{*this, Call("CmdSetMaxSystemsCount"), &Self::OnSetMaxSystemsCount,
                                                 Anyone};
    Command<std::optional<std::string>> _cmdSetActiveAnimationInternal{*this, Call("CmdSetActiveAnimationInternal"),
                                                                       &Self::OnSetActiveAnimation, Anyone};
    Command<float> _cmdSetAnimationSpeedInternal{*this, Call("CmdSetAnimationSpeedInternal"),
                                                 &Self::OnSetAnimationSpeed, Anyone};
    Command<float> _cmdSetAnimationTimeInternal{*this, Call("CmdSetAnimationTimeInternal"), &Self::OnSetAnimationTime,
                                                Anyone};

    Broadcast<SystemType, std::int32_t> _rpcUpdateStructureLevel{*this, Call("RpcUpdateStructureLevel"),
                                                                 &Self::RpcUpdateStructureLevel};
    Broadcast<SystemType, bool> _rpcSetSystemActiveAsync{*this, Call("RpcSetSystemActiveAsync"),
                                                         &Self::RpcSetSystemActiveAsync};
    Broadcast<DatabaseType> _rpcToggleDatabaseTypeAsync{*this, Call("RpcToggleDatabaseTypeAsync"),
                                                        &Self::RpcToggleDatabaseTypeAsync};
    Broadcast<std::int32_t, bool> _rpcSetItemFaded{*this, Call("RpcSetItemFaded"), &Self::RpcSetItemFaded};
    Broadcast<Ids, bool> _rpcSetItemsFaded{*this, Call("RpcSetItemsFaded"), &Self::RpcSetItemsFaded};
    Broadcast<std::int32_t, bool> _rpcSetItemHidden{*this, Call("RpcSetItemHidden"), &Self::RpcSetItemHidden};
    Broadcast<Ids, bool> _rpcSetItemsHidden{*this, Call("RpcSetItemsHidden"), &Self::RpcSetItemsHidden};
    Broadcast<NullableInt> _rpcSetSelectedItem{*this, Call("RpcSetSelectedItem"), &Self::RpcSetSelectedItem};
    Broadcast<NullableInt> _rpcSetInverseFadedItem{*this, Call("RpcSetInverseFadedItem"),
                                                   &Self::RpcSetInverseFadedItem};
    Broadcast<NullableInt> _rpcSetIsolatedItem{*this, Call("RpcSetIsolatedItem"), &Self::RpcSetIsolatedItem};
    Broadcast<SubpartType> _rpcSetSubpartType{*this, Call("RpcSetSubpartType"), &Self::RpcSetSubpartType};
    Broadcast<NullableInt, NullableByte, NullableSubpartType> _rpcSetSelectedSubpart{
        *this, Call("RpcSetSelectedSubpart"), &Self::RpcSetSelectedSubpart};
    Broadcast<> _rpcResetEditedItems{*this, Call("RpcResetEditedItems"), &Self::RpcResetEditedItems};
    Broadcast<Systems> _rpcResetEditedItemsForSystems{*this, Call("RpcResetEditedItemsForSystems"),
                                                      &Self::RpcResetEditedItemsForSystems};
    Broadcast<std::int32_t, Engine::Bytes> _rpcShowFoundResult{*this, Call("RpcShowFoundResult"),
                                                               &Self::RpcShowFoundResult};
    Broadcast<std::int32_t> _rpcSetMaxSystemCount{*this, Call("RpcSetMaxSystemCount"), &Self::RpcSetMaxSystemCount};
    Broadcast<std::optional<std::string>> _rpcSetActiveAnimation{*this, Call("RpcSetActiveAnimation"),
                                                                 &Self::RpcSetActiveAnimation};
    Broadcast<float> _rpcSetAnimationSpeed{*this, Call("RpcSetAnimationSpeed"), &Self::RpcSetAnimationSpeed};
    Broadcast<float> _rpcSetAnimationTime{*this, Call("RpcSetAnimationTime"), &Self::RpcSetAnimationTime};

    Engine::Net::TargetedCall<Snapshot> _targetLoadAnatomyModel{*this, Call("TargetLoadAnatomyModel"),
                                                                &Self::TargetLoadAnatomyModel};
};

} // namespace Mobile::Networking
