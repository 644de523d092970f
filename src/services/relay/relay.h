#pragma once

#include "services/matchmaking/match_store.h"

#include <atomic>
#include <thread>

namespace Services {

/// The relay part of the service: hosts behind a firewall open rooms here, and their members connect to the room's port
/// as if to the host. One thread forwards every packet of every room, reliable or not, on the channel it came on. The
/// relay beats in the match store, and sends a host that asks it for a room to a less loaded relay if the store knows
/// one.
class Relay {
public:
    struct Setup {
        std::string listenAddress = "0.0.0.0";
        /// UDP: where hosts ask for rooms.
        std::uint16_t port = 47802;
        /// UDP: each room has one port of this range; with {0, 0} any free one.
        std::uint16_t firstRoomPort = 47820, lastRoomPort = 47899;
        /// The address by which hosts and members reach this machine, as the relay tells them.
        std::string publicAddress = "127.0.0.1";
        /// Where it beats, if anywhere.
        MatchStore* store = nullptr;
        std::chrono::milliseconds beat{2000};
        int maxMembersPerRoom = 256;
        /// The silence after which a member or host counts as gone, in real time.
        std::chrono::milliseconds timeout{10'000};
    };

    /// Throws `std::runtime_error` if it cannot listen.
    explicit Relay(Setup setup);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    std::uint16_t Port() const { return _port; }
    int RoomCount() const { return _rooms; }
    /// "address:port", as it registers.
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

} // namespace Services
