#pragma once

#include "engine/net/settings.h"
#include "engine/net/wire.h"

#include <map>
#include <memory>

struct _ENetHost;
struct _ENetPeer;

namespace Engine::Net {

/// Reliable, ordered packets over UDP. Nothing here blocks, apart from looking up a host name.
class Transport {
public:
    struct Event {
        enum class Kind { Connected, Packet, Disconnected };
        Kind kind;
        int peer; ///< Counts from 1, and is never used again.
        Bytes packet;
    };

    /// Both throw a `std::runtime_error` that says what is wrong with the address or port.
    static std::unique_ptr<Transport> Listen(const Settings& settings, int maxPeers);
    static std::unique_ptr<Transport> Call(const Settings& settings);
    /// Sends what is waiting, and says goodbye.
    ~Transport();

    std::uint16_t Port() const;
    /// What has happened since the last call; a flood is spread over several calls.
    std::vector<Event> Poll();
    void Send(int peer, ByteView packet);
    void Flush();

private:
    Transport(_ENetHost* host, Seconds timeout);
    int Adopt(_ENetPeer& peer);

    _ENetHost* _host;
    Seconds _timeout;
    std::map<int, _ENetPeer*> _peers;
    int _lastPeer = 0;
};

} // namespace Engine::Net
