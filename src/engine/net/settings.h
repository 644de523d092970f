#pragma once

#include "engine/core/time.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Net {

class TransportFactory;

/// Read when a server or client starts.
struct Settings {
    /// The server that a client calls: a host name or an IPv4 address.
    std::string address = "127.0.0.1";
    /// Where a server listens; "0.0.0.0" is every interface.
    std::string listenAddress = "0.0.0.0";
    /// With 0 a server takes any free port; see `Server::Port`.
    std::uint16_t port = 47810;
    /// What a client gives the room that it calls, as `TransportAddress::code`: 0 for none.
    std::uint32_t roomCode = 0;
    /// A host's own client counts as one. Watchers do not: they have `maxWatchers` places of their own.
    int maxConnections = 32;
    int maxWatchers = 0;
    /// A client that only watches the room, and takes a watcher's place in it.
    bool watching = false;
    /// The silence, in real time, after which the other side counts as gone.
    Seconds timeout{10};
    /// A connection that has not joined within this real time is dropped. Until it joins it takes no member's place.
    Seconds joinTimeout{5};
    /// Where members are given players, a member that has none this real time after it became ready is dropped, and
    /// so is one that is not ready `readyTimeout` after it joined, so that no one holds a place that nobody sees.
    /// 0 keeps them.
    Seconds playerTimeout{0}, readyTimeout{0};
    /// How the server is served or called; empty is `DirectTransport()`.
    std::shared_ptr<const TransportFactory> transport;

    /// If named, the scene to which a server leads its members at once.
    std::string roomScene;
    /// If named, the scene that is loaded after leaving a room.
    std::string offlineScene;
    /// If named, the template from which each ready member is given a player, at the next start position.
    std::string playerTemplate;
};

} // namespace Engine::Net
