/*
 * One thread runs the whole relay: `Run` services an ENet host on which hosts ask for rooms, and
 * one more ENet host for each open room. Each pass sends the heartbeat when it is due, waits
 * briefly on every socket, handles the hosts' frames, then each room's members, and last forwards
 * what has waited out its delay. The constructor fills `State` before it starts the thread, and
 * from then on only that thread touches it until the destructor has joined it; callers elsewhere
 * read the atomic counters. Forwarding steps keep the host's connection and a member's number
 * rather than a `Room`, and look the room up as they run, because a delay may outlast it.
 */
#include "engine/net/relay/relay_server.h"

#include "engine/core/log.h"

#include <enet/enet.h>
#include <poll.h>

#include <deque>
#include <map>
#include <random>
#include <set>

namespace Engine::Net::Relay {
namespace {

using Log::Info;
using Log::Warning;
using Clock = std::chrono::steady_clock;

constexpr std::size_t MaxHosts = 64;
constexpr int WaitMs = 5;

// Throws for a name that ENet cannot resolve. The port goes through as it is, so 0 still asks the
// system for a free one.
ENetAddress Resolve(const std::string& name, std::uint16_t port) {
    ENetAddress address{.port = port};
    if (enet_address_set_host(&address, name.c_str()) != 0)
        throw std::runtime_error(fmt::format("The address \"{}\" is unknown", name));
    return address;
}

// Null means that the port could not be had, which lets `openRoom` try the next; an unknown name
// throws instead. The caller owns the host that it gets.
ENetHost* Listen(const std::string& name, std::uint16_t port, std::size_t peers) {
    const ENetAddress address = Resolve(name, port);
    ENetHost* host = enet_host_create(&address, peers, Channels, 0, 0);
    if (!host) return nullptr;
    host->maximumPacketSize = MaxFrame;
    // Bounds what ENet buffers for one peer: four of the largest frames may wait for delivery.
    host->maximumWaitingData = 4 * MaxFrame;
    return host;
}

void SendTo(ENetPeer* peer, std::uint8_t channel, std::uint32_t flags, ByteView bytes) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    // ENet takes over the packet only if the send succeeds, so a failed one must be freed here or
    // it leaks.
    if (packet && enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

void SendFrame(ENetPeer* peer, const Bytes& frame) {
    SendTo(peer, 0, ENET_PACKET_FLAG_RELIABLE, frame);
}

// Keeps just the flags that say how a packet travels, so that it goes on as it came. With neither
// set the result is 0, which ENet sends unreliably but in sequence.
std::uint32_t Delivery(const ENetPacket& packet) {
    return packet.flags & (ENET_PACKET_FLAG_RELIABLE | ENET_PACKET_FLAG_UNSEQUENCED);
}

/// What a relay that loses datagrams on purpose loses, and by which chance. Only the relay's thread receives.
thread_local double lossShare = 0;
// Seeded by default, so the draws follow the same sequence in each run.
thread_local std::mt19937 chance;

// ENet calls this for each datagram that arrives; 1 tells it that the datagram is dealt with,
// which discards it, and 0 lets it through. With a share of 0.25, a draw of 0.1 loses the datagram
// and one of 0.6 keeps it.
int ENET_CALLBACK LoseSome(ENetHost*, ENetEvent*) {
    return std::uniform_real_distribution<double>(0, 1)(chance) < lossShare ? 1 : 0;
}

/// How many wrong codes a room takes from one address before it hears that address no more.
constexpr int MaxWrongCodes = 8;
/// Past this many addresses that were turned away, the relay forgets them rather than remember without end.
constexpr std::size_t MaxRemembered = 10'000;

/// A host's rooms live as long as its connection.
struct Room {
    // Owned by the room but freed by hand, in `closeRoom` or `~State`; erasing a `Room` alone
    // would leave its socket open.
    ENetHost* members = nullptr;
    ENetPeer* host = nullptr;
    std::string ticket;
    std::uint32_t code = 0;
    // Counted by address without the port, so a caller that connects again from another port keeps
    // its count.
    std::map<enet_uint32, int> wrongCodes;
    // Only members that were let in, by the number under which the host knows them.
    std::map<std::uint32_t, ENetPeer*> peers;
    // Raised before each use, so the first member is 1, 0 stays free for the room itself, and the
    // number of a member who left is not given again.
    std::uint32_t lastPeer = 0;
    /// Members that have yet to show their tickets, and until when they may.
    std::map<ENetPeer*, Clock::time_point> awaitingTicket;
};

} // namespace

struct RelayServer::State {
    ENetHost* hosts = nullptr;
    /// By the host's connection.
    std::map<ENetPeer*, Room> rooms;
    // Hosts whose faults were logged already. `closeRoom` removes the entry, because ENet uses the
    // same peer again for a later connection, which deserves a warning of its own.
    std::set<ENetPeer*> warned;
    /// The addresses of members that were turned away, each logged once.
    std::set<enet_uint32> turnedAway;
    // Starts at the clock's epoch, so the first beat falls due on the first pass.
    Clock::time_point nextBeat;
    /// What is forwarded after the delay, in order.
    std::deque<std::pair<Clock::time_point, std::function<void()>>> held;

    // Runs once the thread has ended. Anything still in `held` is dropped without being sent.
    ~State() {
        for (auto& [peer, room] : rooms) enet_host_destroy(room.members);
        if (hosts) enet_host_destroy(hosts);
    }
};

RelayServer::RelayServer(Setup setup) : _setup(std::move(setup)), _state(std::make_unique<State>()) {
    // Static, so that ENet is initialised once for the process however many relays it creates.
    static const bool initialised = enet_initialize() == 0;
    if (!initialised) throw std::runtime_error("The network cannot be used");
    // Listens before the thread exists, so that a failure reaches the caller as an exception.
    _state->hosts = Listen(_setup.listenAddress, _setup.port, MaxHosts);
    if (!_state->hosts)
        throw std::runtime_error(fmt::format("The relay cannot listen on {}:{}", _setup.listenAddress, _setup.port));
    // Read back from the socket: for a requested port of 0, this is the one that the system chose.
    _port = _state->hosts->address.port;
    _thread = std::thread([this] { Run(); });
}

RelayServer::~RelayServer() {
    // The thread sees the flag at its next pass, at most about `WaitMs` later if it is idle, and
    // says goodbye to everyone before it ends. The join must come before the members that it uses
    // are destroyed.
    _stop = true;
    _thread.join();
}

std::string RelayServer::Address() const {
    return fmt::format("{}:{}", _setup.publicAddress, _port);
}

void RelayServer::Run() {
    State& state = *_state;
    const auto timeoutMs = enet_uint32(_setup.timeout.count());
    // The variable is one per thread, so it has to be set here and not in the constructor, which
    // runs on the caller's.
    lossShare = _setup.loss;
    const auto impair = [this](ENetHost* host) {
        if (_setup.loss > 0) host->intercept = LoseSome;
    };
    impair(state.hosts);
    // Everything that passes goes through one queue, so that a delay keeps the order.
    const auto later = [&](std::function<void()> forward) {
        // Without a delay the step runs at once, inside the caller. With one, every entry waits
        // equally long, so the queue stays sorted by time.
        if (_setup.delay.count() <= 0) return forward();
        state.held.emplace_back(Clock::now() + _setup.delay, std::move(forward));
    };
    // The host may have gone while the frame was held; its connection is used only if it still has
    // a room.
    const auto toHost = [&](ENetPeer* host, std::uint8_t channel, std::uint32_t flags, Bytes frame) {
        later([&state, host, channel, flags, frame = std::move(frame)] {
            if (state.rooms.contains(host)) SendTo(host, channel, flags, frame);
        });
    };

    const auto warnOnce = [&](ENetPeer* host, std::string_view problem) {
        if (state.warned.insert(host).second)
            Warning("A host sent the relay {}; the rest of what it sends amiss is dropped quietly", problem);
    };
    // Also called for a host that never opened a room, where only the warning is forgotten. It
    // erases from `state.rooms`, so it must not be called while a loop walks that map.
    const auto closeRoom = [&](ENetPeer* host) {
        state.warned.erase(host);
        const auto found = state.rooms.find(host);
        if (found == state.rooms.end()) return;
        for (const auto& [number, peer] : found->second.peers) enet_peer_disconnect_now(peer, 0);
        for (const auto& [peer, until] : found->second.awaitingTicket) enet_peer_disconnect_now(peer, 0);
        // Sends the goodbyes before the socket is destroyed; otherwise members would notice only
        // by their timeout.
        enet_host_flush(found->second.members);
        enet_host_destroy(found->second.members);
        state.rooms.erase(found);
        _rooms = int(state.rooms.size());
        Info("A room of the relay closed; {} remain", state.rooms.size());
    };
    // Nothing means that the room opens here: because nobody was asked, because the question
    // failed, or because no better relay was found.
    const auto redirect = [&]() -> std::optional<RoomAddress> {
        if (!_setup.elsewhere) return std::nullopt;
        try {
            return _setup.elsewhere(Address(), int(state.rooms.size()));
        } catch (const std::exception& error) {
            Warning("The relay cannot look for a less loaded one: {}", error.what());
            return std::nullopt;
        }
    };
    // A ticket that cannot be checked lets nobody in.
    const auto passes = [](std::string_view whose, const std::function<bool()>& check) {
        try {
            return check();
        } catch (const std::exception& error) {
            Warning("The relay cannot check {} ticket: {}", whose, error.what());
            return false;
        }
    };
    // Asked both when a room opens and at each beat, so a check that throws later on costs the
    // host its room.
    const auto admitted = [&](const std::string& ticket) {
        return !_setup.admits || passes("a host's", [&] { return _setup.admits(ticket); });
    };
    const auto openRoom = [&](ENetPeer* host, const OpenRoom& request) {
        if (request.version != ProtocolVersion)
            return SendFrame(host, MakeFrame(Kind::Refused, std::string("The relay speaks another version")));
        if (state.rooms.contains(host))
            return SendFrame(host, MakeFrame(Kind::Refused, std::string("This host has a room already")));
        // Comes before the redirect, so that a host without a valid ticket learns of no other
        // relay.
        if (!admitted(request.ticket)) {
            warnOnce(host, "a ticket that the matchmaking did not give");
            return SendFrame(host, MakeFrame(Kind::Refused, std::string("The relay opens rooms for its school only")));
        }
        // A ticket holds one room at a time.
        if (!request.ticket.empty() &&
            std::ranges::any_of(state.rooms, [&](const auto& room) { return room.second.ticket == request.ticket; }))
            return SendFrame(host, MakeFrame(Kind::Refused, std::string("This host has a room already")));
        if (const auto elsewhere = request.mayRedirect ? redirect() : std::nullopt)
            return SendFrame(host, MakeFrame(Kind::Redirect, *elsewhere));
        // A request for 0 members gets 1, and one for 1000 gets 256 under the default setup. The
        // 64-bit type holds every `uint32` request without turning it negative.
        const auto members = std::size_t(std::clamp<std::int64_t>(request.maxMembers, 1, _setup.maxMembersPerRoom));
        ENetHost* room = nullptr;
        if (_setup.firstRoomPort == 0) room = Listen(_setup.listenAddress, 0, members);
        // Counts in `int`, so that a range ending at 65535 ends the loop instead of wrapping to 0.
        // Ports of this relay's own rooms are skipped, and one that cannot be bound moves the
        // search on: with 47820 in use, 47821 is next.
        for (int port = _setup.firstRoomPort; port != 0 && !room && port <= _setup.lastRoomPort; ++port) {
            const bool taken =
                std::ranges::any_of(state.rooms, [&](const auto& r) { return r.second.members->address.port == port; });
            if (!taken) room = Listen(_setup.listenAddress, std::uint16_t(port), members);
        }
        if (!room) return SendFrame(host, MakeFrame(Kind::Refused, std::string("The relay has no free port")));
        impair(room);
        // Zero is drawn again, since a connection that gives no code carries 0 as its data.
        std::uint32_t code = 0;
        while (code == 0) code = std::uint32_t(std::random_device()());
        state.rooms[host] = {.members = room, .host = host, .ticket = request.ticket, .code = code};
        _rooms = int(state.rooms.size());
        Info("The relay opened a room on port {}; it has {}", room->address.port, state.rooms.size());
        SendFrame(host, MakeFrame(Kind::Opened, TakesSendToEach,
                                  Encode(RoomAddress{_setup.publicAddress, room->address.port, code})));
    };
    // Any frame that cannot be read ends in the `WireError` handler below: it is dropped, and the
    // host keeps its connection and its room.
    const auto fromHost = [&](ENetPeer* host, std::uint8_t channel, const ENetPacket& packet) {
        try {
            const Frame frame = ReadFrame({packet.data, packet.dataLength});
            // The one kind that is valid without a room, hence before the check for one.
            if (frame.kind == Kind::Open) return openRoom(host, Decode<OpenRoom>(frame.body));
            if (!state.rooms.contains(host)) return warnOnce(host, "a message before it opened a room");
            if (frame.kind == Kind::SendToEach) {
                ToEach each = ReadSendToEach(frame.body);
                // Counts the packet once for each member named, present or not: 100 bytes for
                // three members add 300.
                _forwarded += each.packet.size() * each.members.size();
                // The step owns copies of the members and the bytes, because the received packet
                // is destroyed as soon as `fromHost` returns.
                return later([&state, host, channel, flags = Delivery(packet), members = std::move(each.members),
                              body = Bytes(each.packet.begin(), each.packet.end())] {
                    const auto room = state.rooms.find(host);
                    if (room == state.rooms.end()) return;
                    // One packet, which the library lets go of once it has gone to all.
                    ENetPacket* shared = enet_packet_create(body.data(), body.size(), flags);
                    if (!shared) return;
                    for (const std::uint32_t number : members)
                        if (const auto member = room->second.peers.find(number); member != room->second.peers.end())
                            enet_peer_send(member->second, channel, shared);
                    // Each send that succeeds raises the count. At 0 no member took the packet, so
                    // ENet will not free it.
                    if (shared->referenceCount == 0) enet_packet_destroy(shared);
                });
            }
            if (frame.kind != Kind::Send && frame.kind != Kind::Kick)
                return warnOnce(host, "a message of no known kind");
            _forwarded += frame.kind == Kind::Send ? frame.body.size() : 0;
            later([&state, host, channel, kind = frame.kind, number = frame.member, flags = Delivery(packet),
                   body = Bytes(frame.body.begin(), frame.body.end())] {
                const auto room = state.rooms.find(host);
                if (room == state.rooms.end()) return;
                // A member who has just left is no fault of the host's.
                const auto member = room->second.peers.find(number);
                if (member == room->second.peers.end()) return;
                // `enet_peer_disconnect_later` first lets out what is already queued for the
                // member, so a packet sent just before a kick still arrives.
                if (kind == Kind::Send)
                    SendTo(member->second, channel, flags, body);
                else
                    enet_peer_disconnect_later(member->second, 0);
            });
        } catch (const WireError& error) {
            warnOnce(host, error.what());
        }
    };
    // The number is stored in the peer's data pointer itself. A peer that was not let in has null
    // there, which reads as 0 and matches no entry of `peers`.
    const auto number = [](const ENetPeer& peer) { return std::uint32_t(reinterpret_cast<std::uintptr_t>(peer.data)); };
    // Numbers the member before the host hears of it, and queues `Joined` ahead of anything that
    // the member sends.
    const auto letIn = [&](Room& room, ENetPeer* peer) {
        peer->data = reinterpret_cast<void*>(std::uintptr_t(++room.lastPeer));
        room.peers[room.lastPeer] = peer;
        toHost(room.host, 0, ENET_PACKET_FLAG_RELIABLE, MakeFrame(Kind::Joined, room.lastPeer));
    };
    const auto turnAway = [&](Room& room, ENetPeer* peer, std::string_view why) {
        // From here on the peer is in neither map, so whatever it still sends is ignored, and its
        // disconnect tells the host nothing.
        room.awaitingTicket.erase(peer);
        if (state.turnedAway.size() >= MaxRemembered) state.turnedAway.clear();
        if (state.turnedAway.insert(peer->address.host).second) {
            char address[64] = "an unknown address";
            enet_address_get_host_ip(&peer->address, address, sizeof address);
            Warning("A room of the relay turned away a member at {}: {}", address, why);
        }
        SendFrame(peer, MakeFrame(Kind::Refused, std::string("The room lets in only the members of its match")));
        // Disconnects only after the queued refusal has gone out.
        enet_peer_disconnect_later(peer, 0);
    };
    // A held member's first packet is its ticket, and nothing else it sends counts before that.
    const auto showed = [&](Room& room, ENetPeer* peer, ByteView packet) {
        std::string ticket;
        try {
            const Frame frame = ReadFrame(packet);
            if (frame.kind != Kind::Ticket) return turnAway(room, peer, "it sent a packet before its ticket");
            ticket = Decode<std::string>(frame.body);
        } catch (const WireError&) {
            return turnAway(room, peer, "its ticket cannot be read");
        }
        if (!passes("a member's", [&] { return _setup.admitsMember(room.ticket, ticket); }))
            return turnAway(room, peer, "its ticket is of no session in the match of the room's host");
        room.awaitingTicket.erase(peer);
        // Goes out before the host learns of the member, so nothing from the host can be sent
        // ahead of it.
        SendFrame(peer, MakeFrame(Kind::Admitted, 0u));
        letIn(room, peer);
    };
    const auto serviceRoom = [&](Room& room) {
        ENetEvent event;
        while (enet_host_service(room.members, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                // Only a member that was given the room's code comes in; one that guesses is soon not heard at all.
                const enet_uint32 from = event.peer->address.host;
                // An address at the limit is refused even with the right code. The eighth wrong
                // code logs the warning, and the equality below keeps later ones silent.
                if (event.data != room.code || room.wrongCodes[from] >= MaxWrongCodes) {
                    if (++room.wrongCodes[from] == MaxWrongCodes)
                        Warning("A room of the relay hears no more from an address that gave wrong codes");
                    event.peer->data = nullptr;
                    enet_peer_disconnect_now(event.peer, 0);
                    continue;
                }
                enet_peer_timeout(event.peer, 0, timeoutMs, timeoutMs);
                // ENet reuses peers without clearing their data, so the number of an earlier
                // member could still be there.
                event.peer->data = nullptr;
                if (_setup.admitsMember)
                    room.awaitingTicket[event.peer] = Clock::now() + _setup.ticketTimeout;
                else
                    letIn(room, event.peer);
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                const ByteView body(event.packet->data, event.packet->dataLength);
                // Three cases: a held member's packet is taken as its ticket, that of a member in
                // the room goes to the host, and that of one turned away is dropped.
                if (room.awaitingTicket.contains(event.peer)) {
                    showed(room, event.peer, body);
                } else if (room.peers.contains(number(*event.peer))) {
                    toHost(room.host, event.channelID, Delivery(*event.packet),
                           MakeFrame(Kind::Received, number(*event.peer), body));
                    _forwarded += body.size();
                }
                enet_packet_destroy(event.packet);
            } else if (!room.awaitingTicket.erase(event.peer) && room.peers.erase(number(*event.peer))) {
                // Reached only for a member that was in `peers`; one still held, or turned away,
                // was never announced to the host, so there is nothing to take back.
                toHost(room.host, 0, ENET_PACKET_FLAG_RELIABLE, MakeFrame(Kind::Left, number(*event.peer)));
            }
        }
        // Collected first, because `turnAway` erases from the map that this loop walks.
        std::vector<ENetPeer*> late;
        for (const auto& [peer, until] : room.awaitingTicket)
            if (until <= Clock::now()) late.push_back(peer);
        for (ENetPeer* peer : late) turnAway(room, peer, "it showed no ticket in time");
    };

    while (!_stop) {
        if (_setup.beat && Clock::now() >= state.nextBeat) {
            state.nextBeat = Clock::now() + _setup.beatPeriod;
            Log::Guarded("The relay's heartbeat", [&] { _setup.beat(Address(), int(state.rooms.size())); });
            // Gathered before any is closed, because `closeRoom` erases from the map being walked.
            std::vector<ENetPeer*> lapsed;
            for (const auto& [host, room] : state.rooms)
                if (!admitted(room.ticket)) lapsed.push_back(host);
            for (ENetPeer* host : lapsed) {
                Info("A room of the relay closes: its host's ticket holds no more");
                closeRoom(host);
                // The disconnect event that follows reaches `closeRoom` again, which then finds no
                // room.
                enet_peer_disconnect_later(host, 0);
            }
        }
        // Waits for a packet on any socket, so that one is forwarded the moment it comes.
        std::vector<pollfd> sockets{{state.hosts->socket, POLLIN, 0}};
        for (const auto& [host, room] : state.rooms) sockets.push_back({room.members->socket, POLLIN, 0});
        // The short limit also bounds how late an idle relay notices the stop flag, ENet's own
        // timers, ticket deadlines and held packets.
        poll(sockets.data(), sockets.size(), WaitMs);

        ENetEvent event;
        while (enet_host_service(state.hosts, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                enet_peer_timeout(event.peer, 0, timeoutMs, timeoutMs);
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                fromHost(event.peer, event.channelID, *event.packet);
                enet_packet_destroy(event.packet);
            } else {
                closeRoom(event.peer);
            }
        }
        for (auto& [host, room] : state.rooms) serviceRoom(room);
        // Only the front needs a look, as the queue is in order of time.
        for (; !state.held.empty() && state.held.front().first <= Clock::now(); state.held.pop_front())
            state.held.front().second();
        // Sends now what this pass queued, rather than at the next service, which may be a whole
        // wait away.
        enet_host_flush(state.hosts);
        for (auto& [host, room] : state.rooms) enet_host_flush(room.members);
    }
    for (auto& [host, room] : state.rooms) {
        for (const auto& [n, peer] : room.peers) enet_peer_disconnect_now(peer, 0);
        for (const auto& [peer, until] : room.awaitingTicket) enet_peer_disconnect_now(peer, 0);
        enet_host_flush(room.members);
    }
    // Walks all peers and not just `rooms`, so that hosts without a room are told as well.
    for (ENetPeer& peer : std::span(state.hosts->peers, state.hosts->peerCount))
        if (peer.state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(&peer, 0);
    enet_host_flush(state.hosts);
}

} // namespace Engine::Net::Relay
