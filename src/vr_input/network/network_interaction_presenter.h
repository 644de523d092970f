#pragma once

#include "engine/net/calls.h"
#include "foundation/lifetime/disposable_network_behaviour.h"
#include "vr_input/interaction/interaction_relay.h"
#include "vr_input/network/wire_forms.h"

#include <map>

class ObjectDatabase;
namespace Presenters {
class InteractionPresenter;
}

namespace Networking {

/// Says, on the server, who may move things. A room in which a teacher can lock the students out has one.
class IInteractionRights {
public:
    virtual ~IInteractionRights() = default;
    virtual bool MayInteract(const Engine::Net::Connection& member) const = 0;
};

/// Keeps the interaction presenters of a room in step. A request goes to the server, which checks it and broadcasts it;
/// every member, the one who asked included, acts only then. One stands in the room's scene, owned by nobody.
class NetworkInteractionPresenter final : public DisposableNetworkBehaviour, public Presenters::IInteractionRelay {
public:
    struct Setup {
        Engine::Ref<Presenters::InteractionPresenter> interactionPresenter;
        Engine::Ref<ObjectDatabase> objectDatabase;
        /// Whether the room's changes of what is shown are still being made here, which may bring an item that a
        /// broadcast names. Without it, a change of an item that this member does not have is passed over at once.
        std::function<bool()> itemsOnTheirWay;
        /// Makes a change of an item after the room's changes of what is shown that came before it, which may still
        /// be under way here: a return of everything followed by a pull must not be made after the pull. Without
        /// it, changes are made as they come.
        std::function<void(std::function<void()>)> afterEarlierChanges;
        /// Whether the item is of a body that has been put away for another. A pull, grab or move of it that the room
        /// passes on after the change of body, which its sender had not heard of yet, is passed over: every member
        /// makes it after the change, and a joiner could not have the item out. Without it, none is.
        std::function<bool(std::uint32_t id)> putAway;
    };
    /// An item at the moment of its release, as the thrower saw it.
    struct ThrowData {
        Engine::Vec3 ScaleTransformPosition; ///< Of the pivot between two hands, if there was one.
        float ScaleTransformScale = 1;
        Engine::Vec3 ItemPosition;
        Engine::Quat ItemRotation;
        Engine::Vec3 ItemScale{1};
        Engine::Vec3 Velocity, AngularVelocity;

        friend auto WireFields(ThrowData& d) {
            return std::tie(d.ScaleTransformPosition, d.ScaleTransformScale, d.ItemPosition, d.ItemRotation,
                            d.ItemScale, d.Velocity, d.AngularVelocity);
        }
    };
    explicit NetworkInteractionPresenter(Setup setup) : _setup(std::move(setup)) {}
    /// For the scene's builder, which fills it in as it goes.
    Setup& Wiring() { return _setup; }

    void CmdToggleGaze(Views::IGazeable& item, bool value) override { _cmdToggleGaze(item.Id(), value); }
    void CmdToggleTouch(Views::ITouchable& item, bool value) override { _cmdToggleTouch(item.Id(), value); }
    void CmdAccio(Engine::Vec3 position, Views::IPickable& item, std::uint8_t accioId, bool resetScale) override;
    bool CmdGrab(Views::IGrabable& item, Engine::Node& source, bool snap, bool resetScale) override;
    void CmdThrow(Views::IGrabable& item, Engine::Node& source, const Engine::Ref<Engine::Node>& scaleTransform,
                  Engine::Vec3 angularVelocity, Engine::Vec3 velocity) override;
    void CmdMoveItem(std::uint32_t id, Engine::Vec3 position, Engine::Quat rotation, Engine::Seconds duration) override;
    void CmdReturnItem(std::uint32_t id, Engine::Seconds duration) override { _cmdReturnItem(id, duration.count()); }
    void CmdDespawnObject(Engine::Node& object) { _cmdDespawnObject(object); }

private:
    using Self = NetworkInteractionPresenter;
    using Id = std::uint32_t;
    using Sender = Engine::Net::Connection;
    struct Hold {
        Id item;
        Engine::Ref<Engine::Node> source;
        bool operator==(const Hold&) const = default;
    };
    static constexpr Engine::Net::CallName Call(std::string_view name) {
        return {"Networking.NetworkInteractionPresenter", name};
    }

    void OnCreate() override;
    void OnStartServer() override;
    void OnStartClient() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLeaveRoom() override;

    // On the server.
    void OnSetConnectionId(Sender& sender);
    void OnLoadModel(Sender& sender);
    void OnDespawnObject(Sender& sender, const Engine::Ref<Engine::Node>& object);
    void OnToggleGaze(Id id, bool value);
    void OnToggleTouch(Id id, bool value);
    void OnAccio(Sender& sender, Engine::Vec3 position, Id id, bool resetScale, std::uint8_t accioId);
    void OnGrab(Sender& sender, Id id, const Engine::Ref<Engine::Node>& source, bool snap, bool resetScale,
                Engine::Vec3 inHandPosition, Engine::Quat inHandRotation);
    void OnThrow(Sender& sender, Id id, const Engine::Ref<Engine::Node>& source, const ThrowData& data);
    void OnMoveItem(Sender& sender, Id id, Engine::Vec3 position, Engine::Quat rotation, float duration);
    void OnReturnItem(Sender& sender, Id id, float duration);
    /// Whether the room lets the sender take hold of things now; a room without rights lets everyone.
    bool MayInteract(const Sender& sender) const;
    bool MayPlace(const Sender& sender, Id id) const;
    void RelayThrow(Id id, const Engine::Ref<Engine::Node>& source, const ThrowData& data);
    /// Has everything dropped that is held at or below a node which is about to go.
    void ReleaseItemsOf(Engine::Node& object);

    // On every member.
    void SetConnectionId(std::int32_t id) { _serverConnectionId = id; }
    void LoadModel(Models::InteractionModel model);
    /// The room's snapshot of the moved items, whose poses are in the frame of the moved items.
    void LoadRoomModel(Models::InteractionModel model);
    void ToggleGaze(Id id, bool value);
    void ToggleTouch(Id id, bool value);
    void Accio(Engine::Vec3 position, Id id, bool resetScale, std::uint8_t accioId, std::int32_t requester);
    /// The item is taken where it stood in the taker's hand, as the taker saw it when it asked.
    void Grab(Id id, const Engine::Ref<Engine::Node>& source, bool snap, bool resetScale, Engine::Vec3 inHandPosition,
              Engine::Quat inHandRotation);
    void Throw(Id id, const Engine::Ref<Engine::Node>& source, const ThrowData& data);
    /// Puts an item, and its pivot between two hands, where a release had it.
    void Place(const Engine::Ref<Views::IGrabable>& item, const ThrowData& data);
    /// Lets every hand at or below `object` drop what it holds here, before it goes.
    void DropWhatIsHeldIn(Engine::Node& object);
    void MoveItem(Id id, Engine::Vec3 position, Engine::Quat rotation, float duration);
    void ReturnItem(Id id, float duration);

    /// Makes a change of an item in the room's order: after the changes of what is shown that came before it, and,
    /// while the item may still be on its way here, once it has come, after the item's earlier changes that wait too.
    /// One that it will not come to is passed over.
    void WhenKnown(Id id, std::function<void()> change);
    /// Each frame: those whose item has come, and none of those whose item will not come.
    void MakeWaitingChanges();

    Presenters::InteractionPresenter& Presenter() const { return *_setup.interactionPresenter; }
    template <class T>
    Engine::Ref<T> Item(Id id) const;
    bool PutAway(Id id) const;
    Models::InteractionModel CurrentModel() const;
    bool OnlyOthersHold(const Engine::Ref<Views::IGrabable>& item, Engine::Node& source) const;

    Setup _setup;
    std::optional<std::int32_t> _serverConnectionId;
    /// On a host: grabs that have been broadcast, and have not reached its own client yet.
    std::vector<Hold> _grabsUnderWay;
    /// On the server: how many of the gazes that it passed on rest on each item now, for members who come later.
    std::map<Id, int> _roomGazes;
    /// On a member whose things are not all there yet: the gazes that it is to show once they are.
    std::map<Id, int> _pendingGazes;
    /// Changes of items that have not come yet, in the room's order.
    std::vector<std::pair<Id, std::function<void()>>> _waiting;
    Engine::SerialDisposable _despawns;

    static constexpr Engine::Net::From Anyone = Engine::Net::From::Anyone;
    Engine::Net::Command<> _cmdSetConnectionId{*this, Call("CmdSetConnectionId"), &Self::OnSetConnectionId, Anyone};
    Engine::Net::Command<> _cmdLoadModel{*this, Call("CmdLoadModel"), &Self::OnLoadModel, Anyone};
    Engine::Net::Command<Engine::Ref<Engine::Node>> _cmdDespawnObject{*this, Call("CmdDespawnObjectInternal"),
                                                                      &Self::OnDespawnObject, Anyone};
    Engine::Net::Command<Id, bool> _cmdToggleGaze{*this, Call("CmdToggleGazeInternal"), &Self::OnToggleGaze, Anyone};
    Engine::Net::Command<Id, bool> _cmdToggleTouch{*this, Call("CmdToggleTouchInternal"), &Self::OnToggleTouch, Anyone};
    Engine::Net::Command<Engine::Vec3, Id, bool, std::uint8_t> _cmdAccio{*this, Call("CmdAccioInternal"),
                                                                         &Self::OnAccio, Anyone};
    Engine::Net::Command<Id, Engine::Ref<Engine::Node>, bool, bool, Engine::Vec3, Engine::Quat> _cmdGrab{
        *this, Call("CmdGrabInternal"), &Self::OnGrab, Anyone};
    Engine::Net::Command<Id, Engine::Vec3, Engine::Quat, float> _cmdMoveItem{*this, Call("CmdMoveItemInternal"),
                                                                             &Self::OnMoveItem, Anyone};
    Engine::Net::Command<Id, Engine::Ref<Engine::Node>, ThrowData> _cmdThrow{*this, Call("CmdThrowInternal"),
                                                                             &Self::OnThrow, Anyone};
    Engine::Net::Command<Id, float> _cmdReturnItem{*this, Call("CmdReturnItemInternal"), &Self::OnReturnItem, Anyone};

    Engine::Net::Broadcast<Id, bool> _rpcToggleGaze{*this, Call("RpcToggleGaze"), &Self::ToggleGaze};
    Engine::Net::Broadcast<Id, bool> _rpcToggleTouch{*this, Call("RpcToggleTouch"), &Self::ToggleTouch};
    Engine::Net::Broadcast<Engine::Vec3, Id, bool, std::uint8_t, std::int32_t> _rpcAccio{
        *this, Call("RpcAccio"), &Self::Accio, Engine::Net::To::AllButOwner};
    Engine::Net::Broadcast<Id, Engine::Ref<Engine::Node>, bool, bool, Engine::Vec3, Engine::Quat> _rpcGrab{
        *this, Call("RpcGrab"), &Self::Grab};
    Engine::Net::Broadcast<Id, Engine::Ref<Engine::Node>, ThrowData> _rpcThrow{*this, Call("RpcThrow"), &Self::Throw};
    Engine::Net::Broadcast<Id, Engine::Vec3, Engine::Quat, float> _rpcMoveItem{*this, Call("RpcMoveItem"),
                                                                               &Self::MoveItem};
    Engine::Net::Broadcast<Id, float> _rpcReturnItem{*this, Call("RpcReturnItem"), &Self::ReturnItem};

    Engine::Net::TargetedCall<std::int32_t> _targetSetConnectionId{*this, Call("TargetSetConnectionId"),
                                                                   &Self::SetConnectionId};
    Engine::Net::TargetedCall<Models::InteractionModel> _targetLoadModel{*this, Call("TargetLoadModel"),
                                                                         &Self::LoadRoomModel};
};

} // namespace Networking
