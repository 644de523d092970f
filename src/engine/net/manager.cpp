/*
 * Owns the server and client sides of a room and drives them from two frame phases: Poll takes
 * messages in, Flush sends them out. The Start methods build the sides and then share Begin, which
 * announces the mode before the server opens. A host runs both sides and joins them by two queues
 * in memory instead of a transport. Leave takes everything down again, but keeps the stopped sides
 * alive until the next Poll.
 */
#include "engine/net/manager.h"

#include "engine/core/log.h"
#include "engine/net/start_position.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"

#include <utility>

namespace Engine::Net {
namespace {

// Where Instance, ActiveServer and ActiveClient look the manager up.
struct Registration {
    Ref<Manager> manager;
};

/// Connections that have called but not joined yet take places of their own, beyond the room's, so that callers who
/// never join cannot keep members out; each is dropped after `Settings::joinTimeout`.
constexpr int PlacesToJoin = 128;

} // namespace

Manager::Manager(Setup settings) : _settings(std::move(settings)) {
    if (Instance()) throw std::logic_error("A world has only one network manager");
    Service<Registration>().manager = *this;
}

Manager::~Manager() = default;

Ref<Manager> Manager::Instance() {
    return Service<Registration>().manager;
}

void Manager::OnCreate() {
    GetNode().KeepAcrossScenes();
    EveryFrame(Phase::Input).Subscribe([this] { Poll(); }).AddTo(Disposable());
    EveryFrame(Phase::EndOfFrame).Subscribe([this] { Flush(); }).AddTo(Disposable());
}

Node& Manager::Instantiate(const std::string& templateName) {
    if (!HasTemplate(templateName)) throw std::invalid_argument("There is no template \"" + templateName + '"');
    return Engine::Instantiate(templateName, [&](Node& node) {
        // Added before the template's own function runs, so that function can already find the
        // Identity on its node.
        node.Add<Identity>(templateName, Identity::Origin::Template);
        _templates.at(templateName)(node);
    });
}

Ref<Node> Manager::NextStartPosition() {
    const auto positions = FindAll<StartPosition>();
    if (positions.empty()) return {};
    // The counter runs on and the remainder picks the place: three positions give 0, 1, 2, then 0
    // again. Begin sets it back for a new room.
    return positions[_startPositionsGiven++ % positions.size()]->GetNode();
}

bool Manager::CanStart() const {
    if (_server || _client) Log::Warning("The network is active already");
    return !_server && !_client;
}

const TransportFactory& Manager::Transports() const {
    return _settings.transport ? *_settings.transport : *DirectTransport();
}

void Manager::StartServer() {
    if (!CanStart()) return;
    // With 8 connections and 2 watchers this asks for 8 + 2 + 128 = 138 places. If Listen throws,
    // `_server` is still empty and the manager stays offline.
    _server = std::make_unique<Server>(
        *this, Transports().Listen(_settings, _settings.maxConnections + _settings.maxWatchers + PlacesToJoin));
    Begin(SessionMode::Server);
}

void Manager::StartHost() {
    if (!CanStart()) return;
    // One place fewer than on a server alone, since the host's own client does not come through
    // the transport: 8 and 2 give 137.
    _server = std::make_unique<Server>(
        *this, Transports().Listen(_settings, _settings.maxConnections - 1 + _settings.maxWatchers + PlacesToJoin));
    _client = std::make_unique<Client>(*this, nullptr);
    // The two lambdas hold references into the other side, so both sides must exist before they
    // are made. Leave moves the owning pointers and not the objects, which keeps the references
    // good.
    _client->Connect([&inbox = _server->_fromHost](Bytes packet) { inbox.push_back(std::move(packet)); });
    _server->Admit(Connection::HostId,
                   [&inbox = _client->_fromHost](Bytes packet) { inbox.push_back(std::move(packet)); });
    Begin(SessionMode::Host);
}

void Manager::AfterHostHeard(std::function<void()> then) {
    if (!_server || !_client || !_client->_hosted || !_server->_members.contains(Connection::HostId)) return then();
    // What the server still holds for this client has to enter the queue first, or `then` would
    // overtake it.
    _server->_members.at(Connection::HostId)->Flush();
    _client->_fromHost.emplace_back(std::move(then));
}

void Manager::StartClient() {
    if (!CanStart()) return;
    _refusal.clear();
    _client = std::make_unique<Client>(*this, Transports().Call(_settings));
    Begin(SessionMode::Client);
}

void Manager::Begin(SessionMode mode) {
    _startPositionsGiven = 0;
    // Listeners to the mode run before the server opens. One of them may call Stop, so `_server`
    // is tested afterwards.
    Service<NetworkSession>().SetMode(mode);
    if (_server) _server->Open();
}

void Manager::Stop() {
    // Worked out before Leave empties the pointers. A client that was not let in loads no offline
    // scene, nor does a Stop called from within Leave.
    const bool wasInRoom =
        !_leaving && (_server || (_client && _client->_server && _client->_server->IsAuthenticated()));
    Leave();
    if (wasInRoom && !_settings.offlineScene.empty()) World::Current().LoadScene(_settings.offlineScene);
}

void Manager::Leave() {
    // Closing can run handlers that call Stop again; the inner call returns here and the outer one
    // finishes the work.
    if (std::exchange(_leaving, true)) return;
    // What a host's own user did last may still be on its way through the host: the room makes it, and the host's own
    // client hears it, before the room closes, or those last changes would be lost on this device too.
    if (_server && _client && _client->_hosted) {
        _client->Flush();
        _server->Poll();
        _server->Flush();
        _client->Poll();
    }
    if (_server) _server->Close();
    if (_client) _client->Close();
    if (_server) _stopped.push_back(std::move(_server));
    if (_client) _stopped.push_back(std::move(_client));
    // Reset before the mode changes, so a listener that reacts to Offline can start a new room at
    // once: both pointers are empty by now.
    _leaving = false;
    Service<NetworkSession>().SetMode(SessionMode::Offline);
}

void Manager::Poll() {
    _stopped.clear();
    if (_server) _server->Poll();
    // Tested after the server's turn, because a handler run there may have stopped the network.
    if (_client) _client->Poll();
}

void Manager::Flush() {
    // Leave does its own flushing in a fixed order, so a Flush from a handler must not cut in.
    if (_leaving) return;
    if (_server) _server->Flush();
    if (_client) _client->Flush();
}

Server* ActiveServer() {
    const Ref<Manager>& manager = Service<Registration>().manager;
    return manager ? manager->GetServer() : nullptr;
}

Client* ActiveClient() {
    const Ref<Manager>& manager = Service<Registration>().manager;
    return manager ? manager->GetClient() : nullptr;
}

std::vector<Ref<Identity>> SpawnedObjects() {
    if (const Server* server = ActiveServer()) {
        std::vector<Ref<Identity>> objects;
        for (const auto& [id, object] : server->Objects())
            if (object) objects.push_back(object);
        return objects;
    }
    const Client* client = ActiveClient();
    return client ? client->Objects() : std::vector<Ref<Identity>>();
}

Ref<Node> FindObject(ObjectId id) {
    Ref<Identity> object;
    // On a host the server's answer wins, and the client is asked when the server has none.
    if (const Server* server = ActiveServer()) object = server->Find(id);
    if (const Client* client = ActiveClient(); client && !object) object = client->Find(id);
    return object ? Ref(object->GetNode()) : nullptr;
}

} // namespace Engine::Net
