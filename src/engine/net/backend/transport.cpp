/*
 * Runs reliable, ordered messaging on a single ENet channel. Listen and Call each open a host and
 * wrap it in a transport, which numbers its peers, translates ENet's events in Poll and closes
 * everything when destroyed. The map leads from number to peer, and the peer's data pointer leads
 * back; both must change together. The owner has to keep calling Poll, since that is where ENet
 * receives, resends and notices timeouts.
 */
#include "engine/net/backend/transport.h"

#include "engine/net/connection.h"

#include <enet/enet.h>
#include <fmt/format.h>

namespace Engine::Net {
namespace {

constexpr std::size_t Channels = 1;
// The host enforces this sum in both directions, so it has to cover the largest packet that the
// connection layer builds.
constexpr std::size_t MaxPacketSize = Connection::FullPacketSize + sizeof(std::uint32_t) + MaxMessageSize;
constexpr std::size_t MaxEventsInOnePoll = 4096;

ENetAddress Resolve(const std::string& name, std::uint16_t port) {
    static const bool initialised = enet_initialize() == 0;
    ENetAddress address{.port = port};
    if (!initialised || enet_address_set_host(&address, name.c_str()) != 0)
        throw std::runtime_error(fmt::format("The address \"{}\" is unknown", name));
    return address;
}

// Gives 0 for a peer that was never adopted, which matches no entry in the map.
int NumberOf(const ENetPeer& peer) {
    return int(reinterpret_cast<std::intptr_t>(peer.data));
}

} // namespace

std::unique_ptr<Transport> Transport::Listen(const Settings& settings, int maxPeers) {
    const ENetAddress address = Resolve(settings.listenAddress, settings.port);
    ENetHost* host = enet_host_create(&address, std::size_t(std::max(maxPeers, 0)), Channels, 0, 0);
    if (!host) throw std::runtime_error(fmt::format("Cannot listen on {}:{}", settings.listenAddress, settings.port));
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Transport>(new Transport(host, settings.timeout));
}

std::unique_ptr<Transport> Transport::Call(const Settings& settings) {
    const ENetAddress address = Resolve(settings.address, settings.port);
    ENetHost* host = enet_host_create(nullptr, 1, Channels, 0, 0);
    if (!host) throw std::runtime_error("Cannot open a network socket");
    // Ownership comes before the connection attempt: if that fails, the destructor cleans up the
    // host.
    std::unique_ptr<Transport> transport(new Transport(host, settings.timeout));
    ENetPeer* server = enet_host_connect(host, &address, Channels, 0);
    if (!server) throw std::runtime_error(fmt::format("Cannot call {}:{}", settings.address, settings.port));
    transport->Adopt(*server);
    return transport;
}

Transport::Transport(ENetHost* host, Seconds timeout) : _host(host), _timeout(timeout) {
    _host->maximumPacketSize = MaxPacketSize;
    _host->maximumWaitingData = 4 * MaxPacketSize;
}

// Flushing comes before the goodbyes, which drop whatever is still queued. They raise no events,
// so nobody is told of these disconnections on this side.
Transport::~Transport() {
    Flush();
    for (const auto& [number, peer] : _peers) enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(_host);
}

std::uint16_t Transport::Port() const {
    return _host->address.port;
}

// Safe to repeat for one peer: Call numbers the server 1 straight away, and the connect event in
// Poll then reports 1 again.
int Transport::Adopt(ENetPeer& peer) {
    if (peer.data) return NumberOf(peer);
    const auto milliseconds = enet_uint32(_timeout.count() * 1000);
    // Equal bounds make the configured timeout the exact limit, whatever the measured round trip;
    // 0 leaves the retry count at ENet's default.
    enet_peer_timeout(&peer, 0, milliseconds, milliseconds);
    _peers[++_lastPeer] = &peer;
    peer.data = reinterpret_cast<void*>(std::intptr_t(_lastPeer));
    return _lastPeer;
}

std::vector<Transport::Event> Transport::Poll() {
    std::vector<Event> events;
    ENetEvent event;
    // Besides a full batch, an empty queue (0) or an error (below 0) ends the loop.
    while (events.size() < MaxEventsInOnePoll && enet_host_service(_host, &event, 0) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            events.push_back({Event::Kind::Connected, Adopt(*event.peer)});
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            const ByteView packet(event.packet->data, event.packet->dataLength);
            events.push_back({Event::Kind::Packet, NumberOf(*event.peer), Bytes(packet.begin(), packet.end())});
            enet_packet_destroy(event.packet);
        } else if (_peers.erase(NumberOf(*event.peer))) {
            events.push_back({Event::Kind::Disconnected, NumberOf(*event.peer)});
            // Clearing the pointer lets the next connection in this reused slot get a fresh
            // number.
            event.peer->data = nullptr;
        }
    }
    return events;
}

void Transport::Send(int peer, ByteView packet) {
    const auto found = _peers.find(peer);
    if (found == _peers.end()) return;
    ENetPacket* copy = enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE);
    // A refused packet, for instance one above the host's size limit, still belongs to this side
    // and is freed.
    if (copy && enet_peer_send(found->second, 0, copy) != 0) enet_packet_destroy(copy);
}

void Transport::Flush() {
    enet_host_flush(_host);
}

} // namespace Engine::Net
