/*
 * Lets a game host take players through a relay, and lets a player enter a relay's room with a
 * ticket, both behind the ordinary `Transport` interface. `RelayTransports` picks the class: a
 * host gets a `RelayLink`, which wraps each packet in a frame and turns the relay's frames back
 * into events; a player gets a direct connection, inside a `TicketShown` if there is a ticket.
 * Both advance only when `Poll` is called: that is where the room is requested, a redirect
 * followed and the ticket shown.
 */
#include "engine/net/relay/relay_transport.h"

#include "engine/core/log.h"
#include "engine/net/relay/relay_protocol.h"
#include "engine/net/settings.h"

#include <enet/enet.h>

#include <set>

namespace Engine::Net {
namespace {

using namespace Relay;

// Keeps a flood of packets from holding the caller in one `Poll`; what is left waits in ENet for
// the next.
constexpr std::size_t MaxEventsInOnePoll = 4096;

// Holds one connection to one relay at a time, and reports the room's members as if they were its
// own peers, under the numbers that the relay gave them. `_host` is null once the link has closed.
class RelayLink final : public Transport {
public:
    // Only starts the call. The relay's answer, be it a room, a redirect or a refusal, is seen in
    // a later `Poll`.
    RelayLink(const std::string& relayHost, std::uint16_t relayPort, Seconds timeout, int maxPeers, std::string ticket)
        : _timeout(timeout), _maxPeers(maxPeers), _ticket(std::move(ticket)) {
        Call(relayHost, relayPort, true);
    }
    ~RelayLink() override { Drop(); }

    // Empty until the relay has opened the room.
    std::optional<TransportAddress> ServerAddress() const override { return _address; }

    std::vector<Event> Poll() override {
        std::vector<Event> events;
        ENetEvent event;
        // `_host` is tested in each round, because handling an event may drop the link.
        while (_host && events.size() < MaxEventsInOnePoll && enet_host_service(_host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                // Sent on every new connection, so the relay reached by a redirect is asked too,
                // then with `mayRedirect` false. A negative limit becomes 0; converted directly,
                // -1 would ask for 4294967295 members.
                SendFrame(MakeFrame(Kind::Open, OpenRoom{.maxMembers = std::uint32_t(std::max(_maxPeers, 0)),
                                                         .mayRedirect = _mayRedirect,
                                                         .ticket = _ticket}));
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                // Copied and freed before `Take`, which may destroy the ENet host that delivered
                // it.
                const Bytes packet(event.packet->data, event.packet->data + event.packet->dataLength);
                const std::uint8_t channel = event.channelID;
                enet_packet_destroy(event.packet);
                if (!Take(packet, channel, events)) break; // Redirected: the old link is gone.
            } else {
                Close(events, "The relay is gone");
            }
        }
        return events;
    }

    // A packet for a peer that has left, or that was never announced, is dropped without an error.
    void Send(int peer, ByteView packet, Channel channel) override {
        if (!_host || !_members.contains(peer) || packet.size() > MaxPacketSize) return;
        SendOnLink(MakeFrame(Kind::Send, std::uint32_t(peer), packet), channel);
    }

    void SendToEach(std::span<const int> peers, ByteView packet, Channel channel) override {
        // Until `Opened` says that the relay takes this kind of frame, the base class does the
        // work.
        if (!_takesSendToEach) return Transport::SendToEach(peers, packet, channel);
        if (!_host || packet.size() > MaxPacketSize) return;
        std::vector<std::uint32_t> members;
        for (const int peer : peers)
            if (_members.contains(peer)) members.push_back(std::uint32_t(peer));
        // Splits the members into frames of at most 64: 150 make frames of 64, 64 and 22. A single
        // one left over, as with 65, goes as a plain `Send`, whose header is 8 bytes shorter.
        for (std::size_t first = 0; first < members.size(); first += MaxMembersOfASend) {
            const std::span<const std::uint32_t> some =
                std::span(members).subspan(first, std::min(MaxMembersOfASend, members.size() - first));
            SendOnLink(some.size() == 1 ? MakeFrame(Kind::Send, some[0], packet) : MakeSendToEach(some, packet),
                       channel);
        }
    }

    void Disconnect(int peer) override {
        if (_members.contains(peer)) SendFrame(MakeFrame(Kind::Kick, std::uint32_t(peer)));
    }

    void Flush() override {
        if (_host) enet_host_flush(_host);
    }

private:
    void Call(const std::string& relayHost, std::uint16_t relayPort, bool mayRedirect) {
        static const bool initialised = enet_initialize() == 0;
        ENetAddress address{.port = relayPort};
        if (!initialised || enet_address_set_host(&address, relayHost.c_str()) != 0)
            throw std::runtime_error(fmt::format("The relay's address \"{}\" is unknown", relayHost));
        // No address, since this side only calls out, and one peer, which is the relay.
        _host = enet_host_create(nullptr, 1, Channels, 0, 0);
        if (!_host) throw std::runtime_error("Cannot open a network socket");
        _host->maximumPacketSize = MaxFrame;
        _host->maximumWaitingData = 4 * MaxFrame;
        // Begins the handshake; `Poll` reports the connection once the relay has answered.
        _relay = enet_host_connect(_host, &address, Channels, 0);
        if (!_relay) throw std::runtime_error(fmt::format("Cannot call the relay at {}:{}", relayHost, relayPort));
        const auto milliseconds = enet_uint32(_timeout.count() * 1000);
        // With the least and greatest times equal, ENet gives the relay up after that time
        // whatever the round trip has been.
        enet_peer_timeout(_relay, 0, milliseconds, milliseconds);
        _mayRedirect = mayRedirect;
    }

    // May be called again after the link is gone, as the destructor does after `Close`. The
    // disconnect raises no event on this side.
    void Drop() {
        if (!_host) return;
        enet_peer_disconnect_now(_relay, 0);
        enet_host_flush(_host);
        enet_host_destroy(_host);
        _host = nullptr;
        // The peer belongs to the host and was destroyed with it.
        _relay = nullptr;
    }

    // Reliable packets take channel 0 and all others channel 1, unsequenced. The relay forwards
    // both channel and flags, so this choice holds all the way to the member.
    void SendOnLink(const Bytes& frame, Channel channel) {
        const bool reliable = channel == Channel::Reliable;
        ENetPacket* packet = enet_packet_create(frame.data(), frame.size(),
                                                reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
        if (packet && enet_peer_send(_relay, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
    }

    void SendFrame(const Bytes& frame) { SendOnLink(frame, Channel::Reliable); }

    void Close(std::vector<Event>& events, std::string_view why) {
        // The `Closed` event is given once, however many reasons to close follow.
        if (_closed) return;
        _closed = true;
        Log::Warning("{}; the room that it served has ended", why);
        Drop();
        events.push_back({Event::Kind::Closed});
    }

    /// False once the link has been replaced.
    bool Take(const Bytes& packet, std::uint8_t channel, std::vector<Event>& events) {
        try {
            const Frame frame = ReadFrame(packet);
            // A number above the range of `int` turns negative here, and `Joined` then ignores it.
            const int member = int(frame.member);
            switch (frame.kind) {
            case Kind::Opened: {
                const auto room = Decode<RoomAddress>(frame.body);
                // Members connect to the room's port directly, hence the direct transport's
                // scheme; the address carries the code that they must give.
                _address = TransportAddress{std::string(DirectTransport()->Scheme()), room.host, room.port, room.code};
                _takesSendToEach = (frame.member & TakesSendToEach) != 0;
                Log::Info("The relay serves the room at {}", _address->ToString());
                break;
            }
            case Kind::Redirect: {
                // Followed once only; after that the frame is ignored and the link stays.
                if (!_mayRedirect) break;
                // Decoded before the old link is dropped, so a redirect that cannot be read leaves
                // that link in place.
                const auto elsewhere = Decode<RoomAddress>(frame.body);
                Log::Info("The relay sends this room to the less loaded one at {}:{}", elsewhere.host, elsewhere.port);
                Drop();
                Call(elsewhere.host, elsewhere.port, false);
                return false;
            }
            case Kind::Refused:
                Close(events, fmt::format("The relay refused a room: {}", Decode<std::string>(frame.body)));
                return false;
            case Kind::Joined:
                // Number 0 stands for the room and is no member. The set lets a repeated `Joined`
                // raise no second event.
                if (member > 0 && _members.insert(member).second) events.push_back({Event::Kind::Connected, member});
                break;
            case Kind::Left:
                if (_members.erase(member)) events.push_back({Event::Kind::Disconnected, member});
                break;
            case Kind::Received:
                // Unsequenced frames can arrive before `Joined` or after `Left`. Dropping them
                // keeps every packet between its member's `Connected` and `Disconnected`.
                if (_members.contains(member))
                    events.push_back({Event::Kind::Packet, member, Bytes(frame.body.begin(), frame.body.end()),
                                      channel == 0 ? Channel::Reliable : Channel::Unreliable});
                break;
            default: Log::Warning("The relay sent a message of no known kind"); break;
            }
        } catch (const WireError& error) {
            Log::Warning("The relay sent a message that cannot be read: {}", error.what());
        }
        return true;
    }

    Seconds _timeout;
    int _maxPeers;
    std::string _ticket;
    bool _mayRedirect = true, _closed = false, _takesSendToEach = false;
    ENetHost* _host = nullptr;
    ENetPeer* _relay = nullptr;
    std::optional<TransportAddress> _address;
    std::set<int> _members;
};

/// A member's call to a room of a relay that lets in only the members of the room's match: its first packet is its
/// ticket, and it hears of the room only once the relay has let it in. Until then, nothing else leaves.
class TicketShown final : public Transport {
public:
    TicketShown(std::unique_ptr<Transport> call, std::string ticket)
        : _call(std::move(call)), _ticket(std::move(ticket)) {}

    // This side called a room and listens nowhere.
    std::optional<TransportAddress> ServerAddress() const override { return std::nullopt; }

    // Holds back the inner `Connected` and answers it with the ticket; the caller sees that event
    // only when `Admitted` arrives. `Disconnected` and `Closed` pass at any time, so a failed call
    // is noticed.
    std::vector<Event> Poll() override {
        std::vector<Event> events = _call->Poll();
        if (_admitted) return events;
        std::vector<Event> passed;
        // `Answered` may set `_admitted` halfway through the batch; the events after it are then
        // the room's own and pass unchanged.
        for (Event& event : events) {
            if (_admitted || event.kind == Event::Kind::Disconnected || event.kind == Event::Kind::Closed)
                passed.push_back(std::move(event));
            else if (event.kind == Event::Kind::Connected)
                _call->Send(event.peer, MakeFrame(Kind::Ticket, _ticket));
            else
                Answered(event, passed);
        }
        return passed;
    }

    void Send(int peer, ByteView packet, Channel channel) override {
        // Before admission the packet is dropped, not kept for later, since the relay takes the
        // first packet for the ticket.
        if (_admitted) _call->Send(peer, packet, channel);
    }
    void Disconnect(int peer) override { _call->Disconnect(peer); }
    void Flush() override { _call->Flush(); }

private:
    void Answered(const Event& event, std::vector<Event>& passed) {
        try {
            const Frame frame = ReadFrame(event.packet);
            if (frame.kind == Kind::Admitted) {
                _admitted = true;
                passed.push_back({Event::Kind::Connected, event.peer});
            } else if (frame.kind == Kind::Refused) {
                const auto why = Decode<std::string>(frame.body);
                // Hands the relay's reason on as the event's bytes. The disconnect arrives as an
                // event of its own.
                passed.push_back({Event::Kind::Refused, event.peer, Bytes(why.begin(), why.end())});
            } else {
                Log::Warning("The relay's room sent a message of no known kind before it let this device in");
            }
        } catch (const WireError& error) {
            Log::Warning("The relay's room sent a message that cannot be read: {}", error.what());
        }
    }

    std::unique_ptr<Transport> _call;
    std::string _ticket;
    bool _admitted = false;
};

// Asks the ticket function anew for each link or call, so that a ticket which has changed is
// picked up. Without such a function the ticket is empty.
class RelayTransports final : public TransportFactory {
public:
    RelayTransports(std::string host, std::uint16_t port, std::function<std::string()> ticket)
        : _host(std::move(host)), _port(port), _ticket(std::move(ticket)) {}

    std::string_view Scheme() const override { return DirectTransport()->Scheme(); }
    std::unique_ptr<Transport> Listen(const Settings& settings, int maxPeers) const override {
        return std::make_unique<RelayLink>(_host, _port, settings.timeout, maxPeers, _ticket ? _ticket() : "");
    }
    std::unique_ptr<Transport> Call(const Settings& settings) const override {
        // Fetched before the call is made, so that if it throws, no connection has been started.
        std::string ticket = _ticket ? _ticket() : "";
        auto call = DirectTransport()->Call(settings);
        // With no ticket to show, the caller gets the direct connection itself, whose `Connected`
        // comes without waiting for `Admitted`.
        if (ticket.empty()) return call;
        return std::make_unique<TicketShown>(std::move(call), std::move(ticket));
    }

private:
    std::string _host;
    std::uint16_t _port;
    std::function<std::string()> _ticket;
};

} // namespace

std::shared_ptr<const TransportFactory> RelayTransport(std::string relayHost, std::uint16_t relayPort,
                                                       std::function<std::string()> ticket) {
    return std::make_shared<RelayTransports>(std::move(relayHost), relayPort, std::move(ticket));
}

} // namespace Engine::Net
