#pragma once

#include "engine/net/connection.h"
#include "engine/net/identity.h"
#include "engine/reactive/subject.h"
#include "engine/tasks/task.h"

#include <functional>
#include <map>
#include <variant>

namespace Engine::Net {

class Manager;
class Transport;

/// A member's side of a room: it follows the server into its scene, and keeps a copy of each of its objects. On a host
/// the objects are the server's own. The `Manager` owns it for as long as the membership lasts.
class Client final : public Object {
public:
    /// Without a transport it is a host's own.
    Client(Manager& manager, std::unique_ptr<Transport> transport);
    ~Client() override;

    /// False until the server has let it join.
    bool IsConnected() const { return _server && _server->IsOpen() && _server->IsAuthenticated(); }
    Ref<Identity> Find(ObjectId id) const;
    /// Every object that the server has spawned here, by number.
    std::vector<Ref<Identity>> Objects() const;
    const Ref<Identity>& LocalPlayer() const { return _localPlayer; }
    /// Fires with its name once the scene that the server has led to is loaded. Commands and messages may follow.
    Observable<std::string> SceneChanged() const { return _sceneChanged; }
    /// Fires while an object that the server has despawned is still here, before it goes with all that hangs under it.
    Observable<Ref<Node>> Despawning() const { return _despawning; }

    /// Replaces any earlier handler of that type. It hears nothing before the server has let this client join.
    template <class Message>
    void Handle(std::function<void(const Message&)> handler) {
        _handlers.Set<Message>([handler = std::move(handler)](Connection&, const Message& m) { handler(m); });
    }
    /// Logs a warning, and sends nothing, unless connected.
    template <class Message>
    void Send(const Message& message) {
        SendPacked(Pack(message));
    }
    void SendPacked(ByteView message);

    /// Handles one packet as if it had come from the server.
    void Receive(ByteView packet);

private:
    friend class Manager;

    void Connect(Connection::PacketSink sink);
    void Poll();
    void Flush();
    void Close();

    Task<> FollowAsync(SceneMessage scene);
    void OnSpawn(const SpawnMessage& spawn);
    Identity& Copy(const SpawnMessage& spawn);
    void OnDespawn(const DespawnMessage& despawn);
    void OnChanges(const ChangesMessage& changes);
    void OnCall(Connection& server, const CallMessage& call);
    void RetireAll();

    Manager& _manager;
    std::unique_ptr<Transport> _transport;
    const bool _hosted;
    MessageHandlers _handlers;
    std::unique_ptr<Connection> _server;
    /// On a host: what its server has sent, and what must run once that much is heard.
    std::vector<std::variant<Bytes, std::function<void()>>> _fromHost;
    std::map<ObjectId, Ref<Identity>> _objects;
    Ref<Identity> _localPlayer;
    std::uint32_t _round = 0;
    bool _closed = false;
    Subject<std::string> _sceneChanged;
    Subject<Ref<Node>> _despawning;
};

} // namespace Engine::Net
