#pragma once

#include "engine/net/connection.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace Engine::Net {

struct Settings;

/// Where a room is reached: "scheme://host:port", and "/code" after it for a room that lets in only a caller that
/// gives its code. The scheme names the form of transport, so that a member calls a room in the way it is served.
struct TransportAddress {
    std::string scheme, host;
    std::uint16_t port = 0;
    /// 0 for none.
    std::uint32_t code = 0;

    /// An IPv6 host goes in brackets.
    std::string ToString() const;
    /// Empty unless the text has a scheme, a host and a port from 1 to 65535. A path after them is the code if it is a
    /// number, and ignored otherwise.
    static std::optional<TransportAddress> Parse(std::string_view text);
    bool operator==(const TransportAddress&) const = default;
};

/// How a packet travels. Reliable packets arrive once and in order; unreliable ones may be lost or overtaken.
enum class Channel : std::uint8_t { Reliable, Unreliable };

/// The largest packet that a transport must carry: a full packet of the `Connection`, and then one message.
inline constexpr std::size_t MaxPacketSize = Connection::FullPacketSize + sizeof(std::uint32_t) + MaxMessageSize;

/// Moves packets between a server and its members. The `Server` and the `Client` each own one for as long as they run,
/// and call it from the main thread only; nothing in it may block, apart from looking up a host name when it is made.
///
/// A listening transport has a peer for each member that calls it, and a calling one has a single peer, the server.
/// Peers are numbered from 1, and no number is used twice by one transport.
class Transport {
public:
    struct Event {
        enum class Kind {
            Connected,
            Packet,
            /// The peer has left, gone silent for `Settings::timeout`, or been disconnected by this side.
            Disconnected,
            /// A calling transport's room turned this device away before it let it in, as a relay's room does a device
            /// whose ticket is not of its host's match; the packet says why, as text. A `Disconnected` may follow.
            Refused,
            /// The transport itself can serve no longer, for example because the relay through which it served has
            /// gone. No event follows; the owner stops.
            Closed,
        };
        Kind kind;
        int peer = 0; ///< 0 with `Closed`.
        Bytes packet;
        Channel channel = Channel::Reliable;
    };

    /// Sends what is waiting, and says goodbye to every peer.
    virtual ~Transport() = default;

    /// A listening transport: where members reach it, once that is known. A direct one knows at once; one that serves
    /// through a relay only once the relay has given it a room. A calling transport never has one.
    virtual std::optional<TransportAddress> ServerAddress() const = 0;
    /// What has happened since the last call, in order; a flood is spread over several calls.
    virtual std::vector<Event> Poll() = 0;
    /// Packets of at most `MaxPacketSize` bytes. Does nothing for a peer that is unknown or gone.
    virtual void Send(int peer, ByteView packet, Channel channel = Channel::Reliable) = 0;
    /// One packet for each of `peers`, as `Send` to each in turn. A transport that can hand it on once for them all,
    /// as one through a relay does, sends it once.
    virtual void SendToEach(std::span<const int> peers, ByteView packet, Channel channel = Channel::Reliable);
    /// Sends what is waiting for the peer, and then lets it go. Its `Disconnected` event follows in a later poll.
    virtual void Disconnect(int peer) = 0;
    /// Sends what is waiting now, rather than at the next poll.
    virtual void Flush() = 0;
};

/// Makes transports of one form. `Settings::transport` names the one that a server or client uses.
class TransportFactory {
public:
    virtual ~TransportFactory() = default;

    /// The scheme of the addresses that its transports serve, such as "enet".
    virtual std::string_view Scheme() const = 0;
    /// Serves at `Settings::listenAddress` and `Settings::port`, for up to `maxPeers` peers at once. Throws a
    /// `std::runtime_error` that says what is wrong with the address or port.
    virtual std::unique_ptr<Transport> Listen(const Settings& settings, int maxPeers) const = 0;
    /// Calls the server at `Settings::address` and `Settings::port`. Throws like `Listen`; a server that does not
    /// answer shows as the `Disconnected` event of peer 1, after at most `Settings::timeout`.
    virtual std::unique_ptr<Transport> Call(const Settings& settings) const = 0;
};

/// The transport of the local network, and of a server that members reach directly: ENet over UDP, with the scheme
/// "enet". It is the one used unless the settings name another.
const std::shared_ptr<const TransportFactory>& DirectTransport();

} // namespace Engine::Net
