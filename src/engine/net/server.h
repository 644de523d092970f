#pragma once

#include "engine/net/connection.h"
#include "engine/net/identity.h"
#include "engine/net/settings.h"
#include "engine/reactive/subject.h"
#include "engine/tasks/task.h"

#include <map>

namespace Engine::Net {

class Manager;
class Transport;
struct TransportAddress;

/// The side of a room that decides: who is in it, which scene it shows and which objects exist. The `Manager` owns it
/// for as long as the room lasts, and its handlers and subscriptions end with it.
class Server final : public Object {
public:
    Server(Manager& manager, std::unique_ptr<Transport> transport);
    ~Server() override;

    /// Where members reach it: empty, and the port 0, until the transport knows. `Manager::ServerPrepared` tells when.
    std::optional<TransportAddress> Address() const;
    std::uint16_t Port() const;
    /// The members, in the order in which they joined. A connection that has not joined yet is none.
    std::vector<Ref<Connection>> Connections() const;
    /// The members' players, those of watchers not among them.
    int PlayerCount() const;
    /// The members that it has let in to take part, which take the room's places, or those that watch.
    int MemberCount(bool watching = false) const;

    /// Fires once the member sees the room's objects: after joining, and after each change of scene.
    Observable<Ref<Connection>> MemberReady() const { return _memberReady; }
    /// Fires after the member's objects have been despawned.
    Observable<Ref<Connection>> MemberLeft() const { return _memberLeft; }
    /// Fires while an object is still in the room, so that a call sent now arrives before it goes.
    Observable<Ref<Node>> Despawning() const { return _despawning; }

    /// Replaces any earlier handler of that type. Unless it says otherwise, it hears only members that have joined.
    template <class Message>
    void Handle(std::function<void(Connection& sender, const Message&)> handler, bool needsAuthentication = true) {
        _handlers.Set<Message>(std::move(handler), needsAuthentication);
    }
    /// To every member, ready or not.
    template <class Message>
    void SendToAll(const Message& message) {
        const Bytes packed = Pack(message);
        for (const auto& [id, member] : _members)
            if (member->IsAuthenticated()) member->SendPacked(packed);
    }

    /// Brings a node from `Manager::Instantiate` into the room. An owner's objects go when it leaves.
    void Spawn(Node& node, const Ref<Connection>& owner = {});
    /// Spawns it as the member's player. Throws if the member has one.
    void SpawnPlayer(Node& node, Connection& member);
    /// Takes it out of the room and destroys it on all members. Harmless for a node that is not spawned.
    void Despawn(Node& node);
    Ref<Identity> Find(ObjectId id) const;
    /// Every spawned object, by number.
    const std::map<ObjectId, Ref<Identity>>& Objects() const { return _objects; }

    /// Drops every object, players too, and leads all members into the scene. Ends when the server has loaded it.
    Task<> ChangeScene(std::string name);

    /// Handles one packet as if it had come from that member.
    void Receive(Connection& sender, ByteView packet) { _handlers.Dispatch(sender, packet); }

private:
    friend class Manager;
    friend class RemoteCall;

    void Open();
    void Poll();
    void Flush();
    /// Sends a remote member's packet, or keeps it while the frame's packets are gathered.
    void SendTo(int peer, Bytes packet);
    void SendGathered();
    void Close();
    Connection& Admit(int id, Connection::PacketSink sink);
    void OnJoin(Connection& member, const JoinMessage&);
    /// Where members are given players, lets go of those that hold a place without one for too long.
    void DropThoseWithoutPlayers(Instant now);
    /// Lets go of a connection that has not joined, at once.
    void Refuse(Connection& member);
    void Dismiss(int id);

    void OnReady(Connection& member, const ReadyMessage& ready);
    void OnCall(Connection& sender, const CallMessage& call);
    void SpawnSceneObjects();
    void RetireAll();
    void Announce(const Identity& object, Connection& member) const;
    void SendChanges();
    void SendToReady(ByteView message, const Connection* except = nullptr);
    void SendToReadyRemotes(ByteView message);

    Manager& _manager;
    std::unique_ptr<Transport> _transport;
    MessageHandlers _handlers;
    std::map<int, std::unique_ptr<Connection>> _members;
    std::vector<Bytes> _fromHost;
    struct Gathered {
        int peer;
        Bytes packet;
    };
    std::vector<Gathered> _gathered;
    std::map<ObjectId, Ref<Identity>> _objects;
    ObjectId _lastObject = 0;
    SceneMessage _scene;
    bool _loading = false, _closed = false, _prepared = false, _gathering = false;

    Subject<Ref<Connection>> _memberReady, _memberLeft;
    Subject<Ref<Node>> _despawning;
};

} // namespace Engine::Net
