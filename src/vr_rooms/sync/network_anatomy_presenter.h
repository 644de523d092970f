#pragma once

#include "anatomy/model/anatomy_model.h"
#include "anatomy/presenter/anatomy_relay.h"
#include "engine/net/calls.h"
#include "foundation/lifetime/disposable_network_behaviour.h"
#include "rooms/sync/room_changes.h"
#include "rooms/sync/room_rights.h"

#include <functional>
#include <optional>

class ObjectDatabase;
namespace Presenters {
class AnatomyPresenter;
}

namespace VR::Models {

// How a snapshot of the anatomy travels to one who joins a room.

inline auto WireFields(SerializableSystem& system) {
    return std::tie(system.SystemType, system.Faded, system.Highlighted, system.Level);
}

inline auto WireFields(AnatomyModel& model) {
    return std::tie(model.HiddenItems, model.HighlightedItems, model.DisassembledItems, model.ActiveSystems,
                    model.DatabaseType, model.AntManMode, model.Slice, model.SubPartType, model.SelectedLocation);
}

} // namespace VR::Models

namespace VR::Networking {

/// Keeps the anatomy of a room's members in step. The anatomy presenter sends each change here; the server checks who
/// sent it and broadcasts it, and every member, the sender too, makes it only then. A member that joins asks the server
/// for a snapshot; the host loads its own. One stands in the room's scene, owned by nobody.
///
/// The teacher leads: a student may only take structures apart and clear what is hidden or highlighted, and an
/// observer changes nothing.
class NetworkAnatomyPresenter final : public DisposableNetworkBehaviour, public Presenters::IAnatomyRelay {
public:
    struct Setup {
        Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter;
        Engine::Ref<ObjectDatabase> objectDatabase;
        /// How long a selection waits for its own broadcast, and the start for the anatomy to be built.
        Engine::Seconds defaultCommandTimeout{5};
    };
    explicit NetworkAnatomyPresenter(Setup setup) : _setup(std::move(setup)) {}

    /// Set on the teacher's device: what it presents is shown to everyone.
    void SetSynchronizePresentedItem(bool value) { _synchronizePresentedItem = value; }
    bool SynchronizePresentedItem() const override { return _synchronizePresentedItem; }
    std::optional<bool> RoomLocationsEnabled() const override { return std::nullopt; }

    void CmdSetSystemsActive(std::vector<Database::SystemType> systems, bool value) override {
        _cmdSetSystemsActive(systems, value);
    }
    void CmdSetSystemActive(Database::SystemType system, bool value) override { _cmdSetSystemActive(system, value); }
    void CmdLocationChange(Database::LocationType location) override { _cmdLocationChange(location); }
    void CmdChangeDatabaseType(Database::DatabaseType type) override { _cmdChangeDatabaseType(type); }
    void CmdSetSubPartType(Database::SubpartType type) override { _cmdSetSubPartType(type); }
    void CmdToggleSlice(bool value) override { _cmdToggleSlice(value); }
    void CmdAntManMode(bool value) override { _cmdAntManMode(value); }
    void CmdUpdateStructureLevel(std::int32_t system, std::int32_t level) override {
        _cmdUpdateStructureLevel(system, level);
    }
    void CmdSetSystemFaded(Database::SystemType system, bool value) override { _cmdSetSystemFaded(system, value); }
    void CmdSetSystemHighlighted(Database::SystemType system, bool value) override {
        _cmdSetSystemHighlighted(system, value);
    }
    void CmdSetHidden(std::int32_t itemId, bool value) override { _cmdSetHidden(itemId, value); }
    void CmdSetHighlighted(std::int32_t itemId, bool value) override { _cmdSetHighlighted(itemId, value); }
    void CmdSetDisassembled(std::int32_t itemId, bool value) override { _cmdSetDisassembled(itemId, value); }
    void CmdResetHidenItems() override { _cmdResetHidenItems(); }
    void CmdResetHighlightItems() override { _cmdResetHighlightItems(); }
    void CmdReturnAllItems(bool instantly) override { _cmdReturnAllItems(instantly); }
    void CmdSortItems() override { _cmdSortItems(); }
    void CmdSetPresentedObject(std::uint32_t id) override { _cmdSetPresentedObject(id); }
    Engine::Task<> CmdSetSelectedItemAsync(const Database::AnatomyItem& item) override;
    void CmdCallStudents(Engine::Vec3 position, float rotation) override { _cmdCallStudents(position, rotation); }
    void CmdLoadModel() { _cmdLoadModel(); }

    /// Whether the room's changes of the body are still being made here, or the first state is still loading.
    bool MakingChanges() const;
    /// Makes a change that the room sent by another way, such as a move of an item, after the changes of the body
    /// that came before it: at once when none is still being made.
    void AfterEarlierChanges(std::function<void()> change);
    /// Of this member's selections whose broadcast has not come back.
    std::size_t PendingCommandCount() const { return _ownCommands.Count(); }

private:
    using Self = NetworkAnatomyPresenter;
    using Sender = Engine::Net::Connection;
    using SystemType = Database::SystemType;
    using Model = VR::Models::AnatomyModel;
    using ItemIds = std::vector<std::int32_t>;
    static constexpr Engine::Net::CallName Call(std::string_view name) {
        return {"VR.Networking.NetworkAnatomyPresenter", name};
    }
    static constexpr Engine::Net::From Anyone = Engine::Net::From::Anyone;

    /// The host is the teacher, whose presented item everyone sees.
    void OnStartClient() override { _synchronizePresentedItem = IsServer(); }
    void OnFirstFrame() override;
    Engine::Task<> LoadHostModel();
    Engine::Task<> LoadJoinerModel(Model model);
    /// Fails with `OperationCancelled` if the anatomy is not built in time.
    Engine::Task<> AwaitInitialized();
    Engine::Task<> SelectAfterEcho(Engine::Bytes command, Engine::Task<> made);
    /// The current state if the model is loaded, and otherwise the start.
    Model Snapshot() const;
    Presenters::AnatomyPresenter& Presenter() const { return *_setup.anatomyPresenter; }

    // On the server. Each relays what the sender may change, with values that this content can hold.
    bool May(Sender& sender, ::Networking::MemberRights least, std::string_view call) const;
    /// A student's change, which the teacher's lock refuses.
    bool MayChange(Sender& sender, std::string_view call) const;
    bool IsItem(std::int32_t id) const;
    void OnSetSelectedItem(Sender& sender, std::int32_t id, const Engine::Bytes& command);
    void OnResetHidenItems(Sender& sender);
    void OnResetHighlightItems(Sender& sender);
    void OnUpdateStructureLevel(Sender& sender, std::int32_t system, std::int32_t level);
    void OnLocationChange(Sender& sender, Database::LocationType location);
    void OnAntManMode(Sender& sender, bool value);
    void OnSetSystemActive(Sender& sender, SystemType system, bool value);
    void OnSetSystemsActive(Sender& sender, const std::vector<SystemType>& systems, bool value);
    void OnChangeDatabaseType(Sender& sender, Database::DatabaseType type);
    void OnSortItems(Sender& sender);
    void OnCallStudents(Sender& sender, Engine::Vec3 position, float rotation);
    void OnSetHidden(Sender& sender, std::int32_t id, bool value);
    void OnSetSystemFaded(Sender& sender, SystemType system, bool value);
    void OnSetHighlighted(Sender& sender, std::int32_t id, bool value);
    void OnSetSystemHighlighted(Sender& sender, SystemType system, bool value);
    void OnSetDisassembled(Sender& sender, std::int32_t id, bool value);
    void OnToggleSlice(Sender& sender, bool value);
    void OnSetSubPartType(Sender& sender, Database::SubpartType type);
    void OnSetPresentedObject(Sender& sender, std::uint32_t id);
    void OnReturnAllItems(Sender& sender, bool instantly);
    void OnLoadModel(Sender& sender);

    // On every member.
    void SetSelectedItem(std::int32_t id, Engine::Bytes command);
    /// Completes `own`, the sender's wait, if this member sent it.
    Engine::Task<> SelectInOrder(std::int32_t id, std::optional<Engine::TaskSource<>> own);
    void ResetHiddenItems();
    void ResetHighlightedItems();
    void UpdateStructureLevel(std::int32_t system, std::int32_t level);
    void LocationChange(Database::LocationType location);
    void AntManMode(bool value);
    void SetSystemActive(SystemType system, bool value);
    void SetSystemsActive(std::vector<SystemType> systems, bool value);
    void ChangeDatabaseType(Database::DatabaseType type);
    void SortItems();
    void CallStudents(Engine::Vec3 position, float rotation);
    void SetHidden(std::int32_t id, bool value);
    void SetSystemFaded(SystemType system, bool value);
    void SetHighlighted(std::int32_t id, bool value);
    void SetSystemHighlighted(SystemType system, bool value);
    void SetDisassembled(std::int32_t id, bool value);
    void ToggleSlice(bool value);
    void SetSubPartType(Database::SubpartType type);
    void SetPresentedObject(std::uint32_t id);
    void ReturnAllItems(bool instantly);
    void TargetLoadAnatomyModel(Model model);

    template <class... Args>
    using Command = Engine::Net::Command<Args...>;
    template <class... Args>
    using Broadcast = Engine::Net::Broadcast<Args...>;
    template <class... Args>
    using TargetedCall = Engine::Net::TargetedCall<Args...>;

    Setup _setup;
    /// This member's selections, each with what its sender's wait completes once it is made.
    ::Networking::OwnCommands _ownCommands;
    /// The room's broadcasts, each made once those before it are.
    ::Networking::RoomChanges _changes;
    bool _synchronizePresentedItem = false;

    using Location = Database::LocationType;
    using DatabaseType = Database::DatabaseType;
    using Subpart = Database::SubpartType;
    using Systems = std::vector<SystemType>;

    Command<std::int32_t, Engine::Bytes> _cmdSetSelectedItem{*this, Call("CmdSetSelectedItem"),
                                                             &Self::OnSetSelectedItem, Anyone};
    Command<> _cmdResetHidenItems{*this, Call("CmdResetHidenItems"), &Self::OnResetHidenItems, Anyone};
    Command<> _cmdResetHighlightItems{*this, Call("CmdResetHighlightItems"), &Self::OnResetHighlightItems, Anyone};
    Command<std::int32_t, std::int32_t> _cmdUpdateStructureLevel{*this, Call("CmdUpdateStructureLevel"),
                                                                 &Self::OnUpdateStructureLevel, Anyone};
    Command<Location> _cmdLocationChange{*this, Call("CmdLocationChange"), &Self::OnLocationChange, Anyone};
    Command<bool> _cmdAntManMode{*this, Call("CmdAntManMode"), &Self::OnAntManMode, Anyone};
    Command<SystemType, bool> _cmdSetSystemActive{*this, Call("CmdSetSystemActive"), &Self::OnSetSystemActive, Anyone};
    Command<Systems, bool> _cmdSetSystemsActive{*this, Call("CmdSetSystemsActive"), &Self::OnSetSystemsActive, Anyone};
    Command<DatabaseType> _cmdChangeDatabaseType{*this, Call("CmdChangeDatabaseType"), &Self::OnChangeDatabaseType,
                                                 Anyone};
    Command<> _cmdSortItems{*this, Call("CmdSortItems"), &Self::OnSortItems, Anyone};
    Command<Engine::Vec3, float> _cmdCallStudents{*this, Call("CmdCallStudents"), &Self::OnCallStudents, Anyone};
    Command<std::int32_t, bool> _cmdSetHidden{*this, Call("CmdSetHidden"), &Self::OnSetHidden, Anyone};
    Command<SystemType, bool> _cmdSetSystemFaded{*this, Call("CmdSetSystemFaded"), &Self::OnSetSystemFaded, Anyone};
    Command<std::int32_t, bool> _cmdSetHighlighted{*this, Call("CmdSetHighlighted"), &Self::OnSetHighlighted, Anyone};
    Command<SystemType, bool> _cmdSetSystemHighlighted{*this, Call("CmdSetSystemHighlighted"),
                                                       &Self::OnSetSystemHighlighted, Anyone};
    Command<std::int32_t, bool> _cmdSetDisassembled{*this, Call("CmdSetDisassembled"), &Self::OnSetDisassembled,
                                                    Anyone};
    Command<bool> _cmdToggleSlice{*this, Call("CmdToggleSlice"), &Self::OnToggleSlice, Anyone};
    Command<Subpart> _cmdSetSubPartType{*this, Call("CmdSetSubPartType"), &Self::OnSetSubPartType, Anyone};
    Command<std::uint32_t> _cmdSetPresentedObject{*this, Call("CmdSetPresentedObject"), &Self::OnSetPresentedObject,
                                                  Anyone};
    Command<bool> _cmdReturnAllItems{*this, Call("CmdReturnAllItems"), &Self::OnReturnAllItems, Anyone};
    Command<> _cmdLoadModel{*this, Call("CmdLoadModel"), &Self::OnLoadModel, Anyone};

    Broadcast<std::int32_t, Engine::Bytes> _rpcSetSelectedItem{*this, Call("RpcSetSelectedItem"),
                                                               &Self::SetSelectedItem};
    Broadcast<> _rpcResetHidenItems{*this, Call("RpcResetHidenItems"), &Self::ResetHiddenItems};
    Broadcast<> _rpcResetHighlightItems{*this, Call("RpcResetHighlightItems"), &Self::ResetHighlightedItems};
    Broadcast<std::int32_t, std::int32_t> _rpcUpdateStructureLevel{*this, Call("RpcUpdatestructureLevel"),
                                                                   &Self::UpdateStructureLevel};
    Broadcast<Location> _rpcLocationChange{*this, Call("RpcLocationChange"), &Self::LocationChange};
    Broadcast<bool> _rpcAntManMode{*this, Call("RpcAntManMode"), &Self::AntManMode};
    Broadcast<SystemType, bool> _rpcSetSystemActive{*this, Call("RpcSetSystemActive"), &Self::SetSystemActive};
    Broadcast<Systems, bool> _rpcSetSystemsActive{*this, Call("RpcSetSystemsActive"), &Self::SetSystemsActive};
    Broadcast<DatabaseType> _rpcChangeDatabaseType{*this, Call("RpcChangeDatabaseType"), &Self::ChangeDatabaseType};
    Broadcast<> _rpcSortItems{*this, Call("RpcSortItems"), &Self::SortItems};
    Broadcast<Engine::Vec3, float> _rpcCallStudents{*this, Call("RpcCallStudents"), &Self::CallStudents};
    Broadcast<std::int32_t, bool> _rpcSetHidden{*this, Call("RpcSetHidden"), &Self::SetHidden};
    Broadcast<SystemType, bool> _rpcSetSystemFaded{*this, Call("RpcSetSystemFaded"), &Self::SetSystemFaded};
    Broadcast<std::int32_t, bool> _rpcSetHighlighted{*this, Call("RpcSetHighlighted"), &Self::SetHighlighted};
    Broadcast<SystemType, bool> _rpcSetSystemHighlighted{*this, Call("RpcSetSystemHighlighted"),
                                                         &Self::SetSystemHighlighted};
    Broadcast<std::int32_t, bool> _rpcSetDisassembled{*this, Call("RpcSetDisassembled"), &Self::SetDisassembled};
    Broadcast<bool> _rpcToggleSlice{*this, Call("RpcToggleSlice"), &Self::ToggleSlice};
    Broadcast<Subpart> _rpcSetSubPartType{*this, Call("RpcSetSubPartType"), &Self::SetSubPartType};
    Broadcast<std::uint32_t> _rpcSetPresentedObject{*this, Call("RpcSetPresentedObject"), &Self::SetPresentedObject};
    Broadcast<bool> _rpcReturnAllItems{*this, Call("RpcReturnAllItems"), &Self::ReturnAllItems};
    TargetedCall<Model> _targetLoadAnatomyModel{*this, Call("TargetLoadAnatomyModel"), &Self::TargetLoadAnatomyModel};
};

} // namespace VR::Networking
