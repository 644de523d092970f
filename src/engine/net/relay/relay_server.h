#pragma once

#include "engine/net/relay/relay_protocol.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace Engine::Net::Relay {

/// A relay: hosts that their members cannot reach open rooms here, and the members connect to the room's port as if to
/// the host. One thread of its own forwards every packet of every room, reliable or not, on the channel it came on.
/// Now and then it tells `beat` how many rooms it serves; before it opens a room, it asks `elsewhere` for a less loaded
/// relay to send the host to. Both run on its thread. A host gets a room only with a ticket that `admits`, and keeps it
/// only while the ticket holds, which the relay asks again at each beat; a member comes in only with a ticket that
/// `admitsMember`.
class RelayServer {
public:
    struct Setup {
        std::string listenAddress = "0.0.0.0";
        /// UDP: where hosts ask for rooms.
        std::uint16_t port = 47802;
        /// UDP: each room has one port of this range; with {0, 0} any free one.
        std::uint16_t firstRoomPort = 47820, lastRoomPort = 47899;
        /// The address by which hosts and members reach this machine, as the relay tells them.
        std::string publicAddress = "127.0.0.1";
        /// Given this relay's `Address()` and how many rooms it serves.
        std::function<void(const std::string& address, int rooms)> beat;
        std::chrono::milliseconds beatPeriod{2000};
        std::function<std::optional<RoomAddress>(const std::string& address, int rooms)> elsewhere;
        /// Whether a host's ticket lets it open a room, and keep it. None lets in every host.
        std::function<bool(const std::string& ticket)> admits;
        /// Whether a member that shows `memberTicket` may enter the room of the host that showed `hostTicket`. With
        /// it, a member that gives the room's code is held apart, heard by nobody and shown to nobody, until it shows
        /// a ticket that passes; one that shows another, or none within `ticketTimeout`, is dropped. None lets in at
        /// once every member that gives the code.
        std::function<bool(const std::string& hostTicket, const std::string& memberTicket)> admitsMember;
        std::chrono::milliseconds ticketTimeout{5000};
        int maxMembersPerRoom = 256;
        /// The silence after which a member or host counts as gone, in real time.
        std::chrono::milliseconds timeout{10'000};
        /// For tests of a poor network: the share of datagrams from hosts and members that it loses, and how long it
        /// holds what it forwards, each way.
        double loss = 0;
        std::chrono::milliseconds delay{0};
    };

    /// Throws `std::runtime_error` if it cannot listen.
    explicit RelayServer(Setup setup);
    ~RelayServer();
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    std::uint16_t Port() const { return _port; }
    int RoomCount() const { return _rooms; }
    /// "address:port", where hosts reach it.
    std::string Address() const;
    /// Bytes of members' packets forwarded, both ways.
    std::uint64_t BytesForwarded() const { return _forwarded; }

private:
    struct State;

    void Run();

    Setup _setup;
    std::unique_ptr<State> _state;
    std::uint16_t _port = 0;
    std::atomic<int> _rooms = 0;
    std::atomic<std::uint64_t> _forwarded = 0;
    std::atomic<bool> _stop = false;
    std::thread _thread;
};

} // namespace Engine::Net::Relay
