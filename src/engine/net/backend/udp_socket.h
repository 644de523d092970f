#pragma once

#include "engine/net/wire.h"

#include <optional>
#include <string>

namespace Engine::Net {

/// One end of a UDP socket that never blocks: what has arrived is taken when the owner asks.
class UdpSocket {
public:
    struct Endpoint {
        std::string address; ///< An IPv4 address in dotted form.
        std::uint16_t port = 0;
        bool operator==(const Endpoint&) const = default;
    };
    struct Datagram {
        Bytes bytes;
        Endpoint from;
    };

    /// Bound to every interface at `port`, or at a free one with 0. With `shared`, other sockets may take the same
    /// port, and each hears the broadcasts to it. Throws a `std::runtime_error` that says why it cannot.
    UdpSocket(std::uint16_t port, bool shared);
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    std::uint16_t Port() const { return _port; }
    /// False, and logged once, if it could not be sent. `to` may be a broadcast address.
    bool Send(const Endpoint& to, ByteView bytes);
    /// The next datagram that has arrived, if any.
    std::optional<Datagram> Receive();

private:
    int _socket = -1;
    std::uint16_t _port = 0;
    Bytes _buffer;
    bool _sendFailed = false;
};

} // namespace Engine::Net
