/*
 * Joins a room and mirrors its objects, driven by `Poll`, which feeds packets from the transport,
 * or from a host's own server, to the message handlers. The order is fixed: connect, ask to join,
 * receive a scene, load it, report ready, and then take spawns, changes, calls and despawns. Each
 * new scene retires the objects of the last and starts a new round. `_round` and `_closed` tell a
 * load that was still running that it has been overtaken.
 */
#include "engine/net/client.h"

#include "engine/core/log.h"
#include "engine/net/calls.h"
#include "engine/net/manager.h"
#include "engine/net/transport.h"
#include "engine/scene/world.h"

#include <utility>

namespace Engine::Net {

Client::Client(Manager& manager, std::unique_ptr<Transport> transport)
    : _manager(manager), _transport(std::move(transport)), _hosted(!_transport) {
    // The first scene is the server's answer to the request to join.
    _handlers.Set<SceneMessage>(
        [this](Connection& server, const SceneMessage& scene) {
            // Must come before `FollowAsync`, whose ready message goes through `SendPacked` and
            // would be discarded while this is false.
            server._authenticated = true;
            FollowAsync(scene);
        },
        false);
    _handlers.Set<RefusedMessage>(
        [this](Connection&, const RefusedMessage& refused) {
            Log::Warning("The room turned this device away: {}", refused.reason);
            _manager._refusal = refused.reason;
        },
        false);
    Handle<SpawnMessage>(std::bind_front(&Client::OnSpawn, this));
    Handle<DespawnMessage>(std::bind_front(&Client::OnDespawn, this));
    Handle<ChangesMessage>(std::bind_front(&Client::OnChanges, this));
    _handlers.Set<CallMessage>(std::bind_front(&Client::OnCall, this));
}

Client::~Client() = default;

Ref<Identity> Client::Find(ObjectId id) const {
    // An entry can outlast its object: the reference may have become empty, or, on a host, the
    // server's object may carry another number by now.
    const auto found = _objects.find(id);
    return found != _objects.end() && found->second && found->second->Id() == id ? found->second : nullptr;
}

std::vector<Ref<Identity>> Client::Objects() const {
    std::vector<Ref<Identity>> objects;
    for (const auto& [id, object] : _objects)
        if (object && object->Id() == id) objects.push_back(object);
    return objects;
}

void Client::SendPacked(ByteView message) {
    if (!IsConnected()) return Log::Warning("Send called when client was not active");
    _server->SendPacked(message);
}

void Client::Receive(ByteView packet) {
    if (_server) _handlers.Dispatch(*_server, packet);
}

void Client::Connect(Connection::PacketSink sink) {
    _server = std::make_unique<Connection>(Connection::HostId, std::move(sink));
    // Goes straight to the connection, since the client's own `Send` sends nothing before the
    // server has let it join.
    _server->Send(JoinMessage{.watching = !_hosted && _manager.GetSettings().watching});
}

void Client::Poll() {
    // The list is taken out first, so what a handler adds meanwhile waits for the next poll and
    // cannot disturb this loop. Packets and functions keep their common order.
    for (auto& entry : std::exchange(_fromHost, {})) {
        if (auto* packet = std::get_if<Bytes>(&entry))
            Receive(*packet);
        else
            std::get<std::function<void()>>(entry)();
    }
    if (!_transport) return;
    if (_server && !_server->IsOpen()) return _manager.Stop();

    for (const Transport::Event& event : _transport->Poll()) {
        // Handling an earlier event may have closed this client; the remaining ones are then
        // ignored.
        if (_closed) return;
        if (event.kind == Transport::Event::Kind::Connected) {
            Connect([this, peer = event.peer](const Bytes& packet) { _transport->Send(peer, packet); });
        } else if (event.kind == Transport::Event::Kind::Packet) {
            Receive(event.packet);
        } else if (event.kind == Transport::Event::Kind::Refused) {
            Log::Warning("The room turned this device away: {}",
                         std::string_view(reinterpret_cast<const char*>(event.packet.data()), event.packet.size()));
            _manager._refusal = Refusals::NotLetIn;
        } else {
            const Settings& settings = _manager.GetSettings();
            const char* what = !_server                     ? "No room answers at"
                               : _server->IsAuthenticated() ? "Lost the room at"
                                                            : "Was not let into the room at";
            Log::Warning("{} {}:{}", what, settings.address, settings.port);
            _manager.Stop();
        }
    }
}

void Client::Flush() {
    if (_server) _server->Flush();
    if (_transport) _transport->Flush();
}

// The flush comes first, as a closed connection sends nothing. The transport goes last, after the
// connection has let go of the sink that uses it.
void Client::Close() {
    Flush();
    _closed = true;
    if (_server) _server->Close();
    RetireAll();
    _transport.reset();
}

// Takes the message by value, because it is still needed after the wait. If round 5 arrives while
// round 4 is loading, round 4 resumes, finds `_round` at 5 and ends without reporting ready.
Task<> Client::FollowAsync(SceneMessage scene) {
    _round = scene.round;
    RetireAll();
    if (!_hosted && !scene.scene.empty()) {
        try {
            co_await World::Current().LoadScene(scene.scene);
        } catch (const std::exception& error) {
            Log::Error("Cannot follow the room: {}", error.what());
            _server->Close(); // The next poll leaves the room.
            co_return;
        }
        if (_closed || _round != scene.round) co_return;
    }
    // Sent before `_sceneChanged` fires, so that whatever its subscribers send follows it on the
    // line.
    Send(ReadyMessage{scene.round});
    if (!scene.scene.empty()) _sceneChanged.OnNext(scene.scene);
}

void Client::OnSpawn(const SpawnMessage& spawn) {
    // 0 is the number of an object that is not spawned, so it can never name one.
    if (spawn.object == 0 || Find(spawn.object)) throw WireError("An object's number is taken");
    const Ref<Identity> object = _hosted ? _manager.GetServer()->Find(spawn.object) : Ref(Copy(spawn));
    if (!object) return; // The host's server has despawned it since.

    // Entered before `StartClient`, so that code run by it can already reach the object through
    // `Find` and `LocalPlayer`.
    _objects[spawn.object] = object;
    if (spawn.localPlayer) _localPlayer = object;
    object->StartClient(spawn);
}

// Finds the scene's own object by its key, or makes one from a template. Only a scene object still
// numbered 0 qualifies, so one already in the room is not taken twice. A position or rotation that
// is not finite ends in the same error as an unknown key, before anything is instantiated.
Identity& Client::Copy(const SpawnMessage& spawn) {
    Ref<Identity> object;
    if (spawn.inScene) {
        for (const Ref<Identity>& candidate : FindAll<Identity>(Inactive::Include))
            if (candidate->_origin == Identity::Origin::Scene && candidate->_key == spawn.key && candidate->Id() == 0)
                object = candidate;
    } else if (_manager.HasTemplate(spawn.key) && IsFinite(spawn.position) && IsFinite(spawn.rotation)) {
        object = _manager.Instantiate(spawn.key).SetPose({spawn.position, spawn.rotation}).Get<Identity>();
    }
    if (!object) throw WireError(fmt::format("Cannot spawn \"{}\"", spawn.key));

    object->Bind(spawn.object);
    try {
        object->ApplyFullState(spawn.state);
    } catch (const WireError&) {
        // The object has its number but is not yet in `_objects`, so nothing else here would
        // retire it.
        object->Retire();
        throw;
    }
    return *object;
}

void Client::OnDespawn(const DespawnMessage& despawn) {
    if (const Ref<Identity> object = Find(despawn.object)) {
        _despawning.OnNext(object->GetNode());
        // Tested again, since a subscriber may have destroyed the object.
        if (object) object->Retire();
    }
    _objects.erase(despawn.object);
}

void Client::OnChanges(const ChangesMessage& changes) {
    if (const Ref<Identity> object = Find(changes.object)) object->ApplyChanges(changes.changes);
}

void Client::OnCall(Connection& server, const CallMessage& call) {
    // A call for an object that is not here is ignored, but an unknown hash on one that is throws
    // a `WireError`.
    if (const Ref<Identity> object = Find(call.object))
        object->BehaviourAt(call.component).CallWithHash(call.function).ReceiveOnClient(server, call.arguments);
}

void Client::RetireAll() {
    // Emptied first, so that `Find` yields nothing while objects retire and the loop runs over a
    // list that no callback can change. The highest number goes first. An entry 7 whose object is
    // now number 12 is left alone.
    const auto objects = std::exchange(_objects, {});
    // On a host, an object of the scene may be in the room again by now, under a new number.
    for (auto entry = objects.rbegin(); entry != objects.rend(); ++entry)
        if (entry->second && entry->second->Id() == entry->first) entry->second->Retire();
    _localPlayer = nullptr;
}

} // namespace Engine::Net
