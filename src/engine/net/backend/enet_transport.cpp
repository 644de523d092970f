/*
 * Carries packets over ENet, for a listener with several peers or a caller with one. The factory
 * resolves the address, opens an ENet host and hands it to a transport, which owns it from then
 * on. A peer's number is kept both in the transport's map and in the ENet peer's data pointer, so
 * sends can go from number to peer and events from peer to number. Send only queues; packets leave
 * during Poll or Flush, and connection changes are reported by Poll alone.
 */
#include "engine/net/settings.h"
#include "engine/net/transport.h"

#include <enet/enet.h>
#include <fmt/format.h>
#include <unistd.h>

#include <map>

namespace Engine::Net {
namespace {

constexpr std::size_t MaxEventsInOnePoll = 4096;

ENetAddress Resolve(const std::string& name, std::uint16_t port) {
    // ENet is started once, by the first lookup; if that fails, the result is kept and later
    // lookups throw too.
    static const bool initialised = enet_initialize() == 0;
    ENetAddress address{.port = port};
    if (!initialised || enet_address_set_host(&address, name.c_str()) != 0)
        throw std::runtime_error(fmt::format("The address \"{}\" is unknown", name));
    return address;
}

int NumberOf(const ENetPeer& peer) {
    return int(reinterpret_cast<std::intptr_t>(peer.data));
}

/// A listener on every interface is reached by the machine's name; discovery puts the sender's address in its place.
std::string AdvertisedHost(const std::string& listenAddress) {
    if (!listenAddress.empty() && listenAddress != "0.0.0.0") return listenAddress;
    char name[256] = {};
    // The length passed is one short of the zeroed buffer, so even a name that is cut off stays
    // terminated.
    return gethostname(name, sizeof name - 1) == 0 && name[0] ? name : "127.0.0.1";
}

class EnetTransport final : public Transport {
public:
    EnetTransport(ENetHost* host, Seconds timeout, std::optional<std::string> advertisedHost)
        : _host(host), _timeout(timeout), _advertisedHost(std::move(advertisedHost)) {
        // This limit holds for both directions; the next one bounds what may wait undelivered for
        // a peer.
        _host->maximumPacketSize = MaxPacketSize;
        _host->maximumWaitingData = 4 * MaxPacketSize;
    }
    ~EnetTransport() override {
        // Queued packets go out first, because disconnecting at once discards a peer's queues. The
        // host goes last, since it owns the memory of its peers.
        Flush();
        for (const auto& [number, peer] : _peers) enet_peer_disconnect_now(peer, 0);
        enet_host_destroy(_host);
    }

    // Gives a peer its number on first sight and returns the same one afterwards. A caller adopts
    // its server before the connection stands, so the later connect event yields the number
    // already given.
    int Adopt(ENetPeer& peer) {
        if (peer.data) return NumberOf(peer);
        const auto milliseconds = enet_uint32(_timeout.count() * 1000);
        // The 0 keeps ENet's default retry limit. With equal minimum and maximum, an unanswered
        // peer is dropped after just this time: 10 seconds give 10000 for both.
        enet_peer_timeout(&peer, 0, milliseconds, milliseconds);
        _peers[++_lastPeer] = &peer;
        // Numbers start at 1, so an adopted peer's pointer is never null, and null can mean that
        // it has no number yet.
        peer.data = reinterpret_cast<void*>(std::intptr_t(_lastPeer));
        return _lastPeer;
    }

    std::optional<TransportAddress> ServerAddress() const override {
        if (!_advertisedHost) return std::nullopt;
        return TransportAddress{std::string(DirectTransport()->Scheme()), *_advertisedHost, _host->address.port};
    }

    std::vector<Event> Poll() override {
        std::vector<Event> events;
        ENetEvent event;
        // The zero timeout makes this return at once when nothing is waiting. Events beyond the
        // limit stay with ENet for the next call.
        while (events.size() < MaxEventsInOnePoll && enet_host_service(_host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                events.push_back({Event::Kind::Connected, Adopt(*event.peer)});
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                const ByteView packet(event.packet->data, event.packet->dataLength);
                events.push_back({Event::Kind::Packet, NumberOf(*event.peer), Bytes(packet.begin(), packet.end()),
                                  event.channelID == 0 ? Channel::Reliable : Channel::Unreliable});
                // The bytes were copied into the event above, as a received packet belongs to the
                // receiver and must be freed here.
                enet_packet_destroy(event.packet);
            } else if (_peers.erase(NumberOf(*event.peer))) {
                events.push_back({Event::Kind::Disconnected, NumberOf(*event.peer)});
                // ENet reuses its peer slots. A number left here would be given to the next
                // connection in the slot, though the map no longer holds it.
                event.peer->data = nullptr;
            }
        }
        return events;
    }

    void Send(int peer, ByteView packet, Channel channel) override {
        const auto found = _peers.find(peer);
        if (found == _peers.end() || packet.size() > MaxPacketSize) return;
        const bool reliable = channel == Channel::Reliable;
        ENetPacket* copy = enet_packet_create(packet.data(), packet.size(),
                                              reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
        // ENet takes the packet over only when the send succeeds; after a refusal, as for a peer
        // that is disconnecting, it must be freed here.
        if (copy && enet_peer_send(found->second, reliable ? 0 : 1, copy) != 0) enet_packet_destroy(copy);
    }

    void Disconnect(int peer) override {
        // ENet first delivers what is queued for the peer. The map entry stays until Poll meets
        // the disconnect event.
        if (const auto found = _peers.find(peer); found != _peers.end()) enet_peer_disconnect_later(found->second, 0);
    }

    void Flush() override { enet_host_flush(_host); }

    static constexpr std::size_t Channels = 2; // Reliable, unreliable.

private:
    ENetHost* _host;
    Seconds _timeout;
    std::optional<std::string> _advertisedHost;
    std::map<int, ENetPeer*> _peers;
    int _lastPeer = 0;
};

class EnetTransports final : public TransportFactory {
public:
    std::string_view Scheme() const override { return "enet"; }

    std::unique_ptr<Transport> Listen(const Settings& settings, int maxPeers) const override {
        const ENetAddress address = Resolve(settings.listenAddress, settings.port);
        // A negative count becomes 0 here; converted directly, -1 would be a huge unsigned number.
        ENetHost* host = enet_host_create(&address, std::size_t(std::max(maxPeers, 0)), EnetTransport::Channels, 0, 0);
        if (!host)
            throw std::runtime_error(fmt::format("Cannot listen on {}:{}", settings.listenAddress, settings.port));
        return std::make_unique<EnetTransport>(host, settings.timeout, AdvertisedHost(settings.listenAddress));
    }

    std::unique_ptr<Transport> Call(const Settings& settings) const override {
        const ENetAddress address = Resolve(settings.address, settings.port);
        ENetHost* host = enet_host_create(nullptr, 1, EnetTransport::Channels, 0, 0);
        if (!host) throw std::runtime_error("Cannot open a network socket");
        // The transport takes the host before the call is made, so the throw below also destroys
        // the host.
        auto transport = std::make_unique<EnetTransport>(host, settings.timeout, std::nullopt);
        ENetPeer* server = enet_host_connect(host, &address, EnetTransport::Channels, settings.roomCode);
        if (!server) throw std::runtime_error(fmt::format("Cannot call {}:{}", settings.address, settings.port));
        transport->Adopt(*server);
        return transport;
    }
};

} // namespace

const std::shared_ptr<const TransportFactory>& DirectTransport() {
    static const std::shared_ptr<const TransportFactory> factory = std::make_shared<EnetTransports>();
    return factory;
}

} // namespace Engine::Net
