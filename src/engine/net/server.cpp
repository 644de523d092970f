/*
 * Keeps a room's members and objects in step through alternating calls of `Poll` and `Flush`.
 * Packets taken in `Poll` go through the handler table to the join, ready and call handlers, which
 * change the tables of members and objects; `Flush` then sends what has changed. A member goes
 * from admitted to joined to ready, and hears of objects from its ready answer on. A change of
 * scene sets the members back to not ready, and its round number tells answers to the present
 * scene from late ones. The steps share `_loading` and `_closed`, which tell them when to hold
 * back.
 */
#include "engine/net/server.h"

#include "engine/core/log.h"
#include "engine/net/calls.h"
#include "engine/net/manager.h"
#include "engine/net/transport.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Engine::Net {

Server::Server(Manager& manager, std::unique_ptr<Transport> transport)
    : _manager(manager), _transport(std::move(transport)) {
    // Joining is what authenticates a member, so this handler must also hear connections that are
    // not authenticated yet.
    Handle<JoinMessage>(std::bind_front(&Server::OnJoin, this), false);
    Handle<ReadyMessage>(std::bind_front(&Server::OnReady, this));
    Handle<CallMessage>(std::bind_front(&Server::OnCall, this));
}

Server::~Server() = default;

std::optional<TransportAddress> Server::Address() const {
    return _transport ? _transport->ServerAddress() : std::nullopt;
}

std::uint16_t Server::Port() const {
    const auto address = Address();
    return address ? address->port : 0;
}

std::vector<Ref<Connection>> Server::Connections() const {
    std::vector<Ref<Connection>> connections;
    for (const auto& [id, member] : _members)
        if (member->IsAuthenticated()) connections.emplace_back(*member);
    return connections;
}

int Server::PlayerCount() const {
    return int(std::ranges::count_if(
        _members, [](const auto& entry) { return entry.second->Player() && !entry.second->IsWatching(); }));
}

Ref<Identity> Server::Find(ObjectId id) const {
    const auto found = _objects.find(id);
    return found == _objects.end() ? nullptr : found->second;
}

void Server::Open() {
    EndWithThis(World::Current().SceneLoaded().Subscribe([this] {
        // While `ChangeScene` is loading, it spawns the objects itself after its wait, once it has
        // checked that no later change has overtaken it.
        if (!_loading && !_closed) SpawnSceneObjects();
    }));
    if (const std::string& room = _manager.GetSettings().roomScene; !room.empty())
        ChangeScene(room);
    else
        SpawnSceneObjects();
}

void Server::Poll() {
    // The list is swapped out first, so a packet that a handler adds to it waits for the next poll
    // and cannot disturb this loop.
    for (const Bytes& packet : std::exchange(_fromHost, {})) Receive(*_members.at(Connection::HostId), packet);
    if (_closed) return;

    for (const Transport::Event& event : _transport->Poll()) {
        // A handler run for an earlier event may have closed the server, and `Close` destroys the
        // transport.
        if (_closed) return;
        const int peer = event.peer;
        if (event.kind == Transport::Event::Kind::Connected) {
            Admit(peer, [this, peer](Bytes packet) { SendTo(peer, std::move(packet)); });
        } else if (event.kind == Transport::Event::Kind::Disconnected) {
            Dismiss(peer);
        } else if (event.kind == Transport::Event::Kind::Closed) {
            Log::Warning("The room can be reached no longer");
            return _manager.Stop();
        } else if (const auto sender = _members.find(peer); sender != _members.end()) {
            Receive(*sender->second, event.packet);
            // A handler may have dismissed it already.
            if (const auto still = _members.find(peer); still != _members.end() && still->second->SentMalformed()) {
                Log::Warning("Dropped connection {}, which sent what no member of a room sends", peer);
                Refuse(*still->second);
            }
        }
    }
    if (_closed) return;
    // Forged members that call and then vanish must not hold the room's places.
    const Instant now = Time::Now(TimeBase::Real);
    // Gathered first and refused afterwards, since `Refuse` erases from `_members` and would break
    // the loop over it.
    std::vector<Ref<Connection>> overdue;
    for (const auto& [id, member] : _members)
        if (!member->IsAuthenticated() && now >= member->_joinDue) overdue.emplace_back(*member);
    for (const Ref<Connection>& member : overdue) {
        Log::Warning("Dropped connection {}, which did not join within {} s", member->Id(),
                     _manager.GetSettings().joinTimeout.count());
        Refuse(*member);
    }
    DropThoseWithoutPlayers(now);

    // Once `_prepared` is set the transport is asked no more, so subscribers hear of the address
    // once at most.
    if (const auto address = _prepared ? std::nullopt : _transport->ServerAddress()) {
        _prepared = true;
        _manager._serverPrepared.OnNext(*address);
    }
}

void Server::DropThoseWithoutPlayers(Instant now) {
    const Settings& settings = _manager.GetSettings();
    // During a load nobody is ready or has a player, and `_sceneSent` still dates from the scene
    // before, so members would be dropped for the server's own delay.
    if (_loading) return;
    std::vector<Ref<Connection>> idle;
    for (const auto& [id, member] : _members) {
        if (id == Connection::HostId || !member->IsAuthenticated() || member->Player()) continue;
        // A ready member is timed from `_readied`, any other from `_sceneSent`. With a
        // `playerTimeout` of 10 s, one that became ready at 100 s is dropped from 110 s on; a
        // timeout of 0 switches its half of the test off.
        if (member->IsReady() ? settings.playerTimeout.count() > 0 && now >= member->_readied + settings.playerTimeout
                              : settings.readyTimeout.count() > 0 && now >= member->_sceneSent + settings.readyTimeout)
            idle.emplace_back(*member);
    }
    for (const Ref<Connection>& member : idle) {
        Log::Warning("Dropped connection {}, which had no player in time", member->Id());
        Refuse(*member);
    }
}

int Server::MemberCount(bool watching) const {
    return int(std::ranges::count_if(_members, [watching](const auto& entry) {
        return entry.second->IsAuthenticated() && entry.second->IsWatching() == watching;
    }));
}

void Server::Flush() {
    // Changes must be queued before the members are flushed, or they would leave a frame late.
    // Only packets sent during that loop are gathered; at other times `SendTo` passes them
    // straight on.
    SendChanges();
    _gathering = true;
    for (const auto& [id, member] : _members) member->Flush();
    _gathering = false;
    SendGathered();
    _transport->Flush();
}

void Server::SendTo(int peer, Bytes packet) {
    if (_gathering)
        _gathered.push_back({peer, std::move(packet)});
    else
        _transport->Send(peer, packet);
}

/// In a frame the members mostly hear the same changes, so their packets tend to be alike: each different packet goes
/// to the transport once, with all the members it is for. Each member has one packet at most in a frame's end, so the
/// order of what a member hears is kept.
void Server::SendGathered() {
    // These pointers, and the views used as keys below, refer to packets inside `_gathered`, which
    // must therefore stay untouched until everything is sent.
    std::vector<std::pair<const Bytes*, std::vector<int>>> alike;
    std::unordered_map<std::string_view, std::size_t> byContent;
    for (const Gathered& gathered : _gathered) {
        const std::string_view content(reinterpret_cast<const char*>(gathered.packet.data()), gathered.packet.size());
        // The size of `alike` is the index that a new packet is about to get. If members 1 and 3
        // have packet A and member 2 has B, the result is A for 1 and 3, then B for 2.
        const auto [found, added] = byContent.try_emplace(content, alike.size());
        if (added) alike.push_back({&gathered.packet, {}});
        alike[found->second].second.push_back(gathered.peer);
    }
    for (const auto& [packet, peers] : alike) _transport->SendToEach(peers, *packet);
    _gathered.clear();
}

void Server::Close() {
    // Last messages need the transport, so they go out before anything is torn down.
    Flush();
    _closed = true;
    for (const auto& [id, member] : _members) member->Close();
    RetireAll();
    _transport.reset();
}

Connection& Server::Admit(int id, Connection::PacketSink sink) {
    Connection& member = *(_members[id] = std::make_unique<Connection>(id, std::move(sink)));
    member._joinDue = Time::Now(TimeBase::Real) + _manager.GetSettings().joinTimeout;
    return member;
}

void Server::OnJoin(Connection& member, const JoinMessage& join) {
    if (member.IsAuthenticated()) return;
    const Settings& settings = _manager.GetSettings();
    // The newcomer is not authenticated yet and so not counted: with 32 places it gets in while 31
    // are taken. With `maxWatchers` at 0, every watcher is refused.
    if (MemberCount(join.watching) >= (join.watching ? settings.maxWatchers : settings.maxConnections)) {
        Log::Warning("Connection {} cannot join: the room is full", member.Id());
        member.Send(RefusedMessage{std::string(Refusals::Full)});
        // The refusal has to leave now, as the member is gone before the next `Flush` of the room.
        member.Flush();
        return Refuse(member);
    }
    member._authenticated = true;
    member._watching = join.watching;
    member._sceneSent = Time::Now(TimeBase::Real);
    // One that joins during a load gets the scene from `ChangeScene` when the load ends, and its
    // `_sceneSent` is set anew there.
    if (!_loading) member.Send(_scene);
}

void Server::Refuse(Connection& member) {
    const int id = member.Id();
    if (_transport && id != Connection::HostId) _transport->Disconnect(id);
    Dismiss(id);
}

void Server::Dismiss(int id) {
    // Taken out of the table first, so that the despawn messages below go only to those who stay.
    // The extracted entry keeps the connection alive until this method returns.
    const auto entry = _members.extract(id);
    if (!entry) return;
    Connection& member = *entry.mapped();
    member.Close();
    if (!member.IsAuthenticated()) return;

    // The youngest first, as a hand hangs under its player.
    const auto objects = _objects;
    // Walks a copy, because `Despawn` erases from `_objects`. Numbers rise with each spawn, so
    // going backwards takes object 9 before object 7.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object)
        if (object->second && object->second->IsOwnedBy(member)) Despawn(object->second->GetNode());
    _memberLeft.OnNext(member);
}

void Server::OnReady(Connection& member, const ReadyMessage& ready) {
    // After a change from round 3 to 4, an answer still carrying 3 is about the old scene and is
    // ignored.
    if (member._ready || _loading || ready.round != _scene.round) return;
    SendChanges(); // To the others; the full state includes them.
    for (const auto& [id, object] : _objects)
        if (object) Announce(*object, member);
    // Set only after the announcements, so that `SendChanges` above skips this member, and before
    // the player is spawned, so that `Spawn` announces the player to it.
    member._ready = true;
    member._readied = Time::Now(TimeBase::Real);

    if (const std::string& player = _manager.GetSettings().playerTemplate; !player.empty() && !member.Player()) {
        Node& node = _manager.Instantiate(player);
        if (const Ref<Node> start = _manager.NextStartPosition()) node.SetPose(start->GetPose());
        SpawnPlayer(node, member);
    }
    _memberReady.OnNext(member);
}

void Server::OnCall(Connection& sender, const CallMessage& call) {
    // An honest member's command can cross a change of scene, or its object's despawning.
    const Ref<Identity> object = Find(call.object);
    if (!sender.IsReady() || !object) return;
    object->BehaviourAt(call.component).CallWithHash(call.function).ReceiveOnServer(sender, call.arguments);
}

void Server::Spawn(Node& node, const Ref<Connection>& owner) {
    const Ref<Identity> object = node.Get<Identity>();
    // Number 0 stands for not spawned; the counter is raised before use, so the first object gets
    // 1.
    if (!object || object->Id() != 0)
        throw std::invalid_argument(fmt::format("\"{}\" has no network identity, or is spawned already", node.Name()));

    object->Bind(++_lastObject);
    object->_owner = owner;
    object->StartServer();
    // The result is dropped on purpose: the announcement carries the full state, so these changes
    // need not be sent again.
    object->TakeChanges();
    _objects[object->Id()] = object;
    for (const auto& [id, member] : _members)
        if (member->IsReady()) Announce(*object, *member);
    // On a host, the first frame waits until its own client has heard of the object.
    if (!_members.contains(Connection::HostId)) object->Wake();
}

void Server::SpawnPlayer(Node& node, Connection& member) {
    if (member._player) throw std::logic_error(fmt::format("Connection {} has a player already", member.Id()));
    // Must come before `Spawn`, whose announcement compares the object with `member.Player()` to
    // tell the member that it is its own player.
    member._player = node.Get<Identity>();
    Spawn(node, member);
}

void Server::Despawn(Node& node) {
    const Ref<Identity> object = node.Get<Identity>();
    // A node that is not in the table erases nothing and ends here, which makes a second call
    // harmless.
    if (!object || !_objects.erase(object->Id())) return;
    _despawning.OnNext(node);
    SendToReady(Pack(DespawnMessage{object->Id()}));

    if (const Ref<Connection> owner = std::exchange(object->_owner, {}); owner && owner->_player == object)
        owner->_player = nullptr;
    // A host's client is still to hear what was said before, and takes the object away in its turn.
    if (!object->IsClient()) object->Retire();
    object->_onServer = false;
}

Task<> Server::ChangeScene(std::string name) {
    World& world = World::Current();
    if (!world.HasScene(name)) throw std::invalid_argument("There is no scene \"" + name + '"');
    const std::uint32_t round = _scene.round + 1;
    _scene = {name, round};
    _loading = true;
    for (const auto& [id, member] : _members) {
        member->_ready = false;
        member->_player = nullptr;
    }
    RetireAll();

    co_await world.LoadScene(name);
    // If a second change starts during the first load, say round 5 after 4, the first finds 5 here
    // and leaves. `_loading` then stays set until round 5 has loaded.
    if (_closed || round != _scene.round) co_return;
    _loading = false;
    // The objects exist before members are told of the scene, so a ready answer finds them all to
    // announce.
    SpawnSceneObjects();
    SendToAll(_scene);
    for (const auto& [id, member] : _members) member->_sceneSent = Time::Now(TimeBase::Real);
}

void Server::SpawnSceneObjects() {
    // Objects that already have a number are passed over, so it can run again after a further
    // scene has loaded.
    for (const Ref<Identity>& object : FindAll<Identity>(Inactive::Include))
        if (object->_origin == Identity::Origin::Scene && object->Id() == 0) Spawn(object->GetNode());
}

void Server::RetireAll() {
    // The table is emptied before the first object is retired, so `Find` gives none of them
    // meanwhile.
    const auto objects = std::exchange(_objects, {});
    for (auto object = objects.rbegin(); object != objects.rend(); ++object)
        if (object->second) object->second->Retire();
}

// Packed for each member separately, since `owned` and `localPlayer` depend on who receives it.
void Server::Announce(const Identity& object, Connection& member) const {
    member.Send(SpawnMessage{
        .object = object.Id(),
        .key = object._key,
        .inScene = object._origin == Identity::Origin::Scene,
        .owned = object.IsOwnedBy(member),
        .localPlayer = member.Player() == &object,
        .position = object.GetNode().Position(),
        .rotation = object.GetNode().Rotation(),
        .state = object.FullState(),
    });
}

void Server::SendChanges() {
    for (const auto& [id, object] : _objects) {
        if (!object || !object->_changed) continue;
        Log::Guarded("Sending an object's changes",
                     [&] { SendToReadyRemotes(Pack(ChangesMessage{id, object->TakeChanges()})); });
    }
}

void Server::SendToReady(ByteView message, const Connection* except) {
    for (const auto& [id, member] : _members)
        if (member->IsReady() && member.get() != except) member->SendPacked(message);
}

/// A host's client shares the server's objects, and with them their state.
void Server::SendToReadyRemotes(ByteView message) {
    const auto host = _members.find(Connection::HostId);
    // Without a host's own client the exception is null, which matches no member, so every ready
    // one is sent the message.
    SendToReady(message, host == _members.end() ? nullptr : host->second.get());
}

} // namespace Engine::Net
