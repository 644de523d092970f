#pragma once

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/net/messages.h"

#include <deque>

namespace Engine::Net {

class Identity;

/// One end of the line between the server and a client. The `Server` owns one for each member, and the `Client` one to
/// the server. Messages arrive reliably and in order; they are gathered into packets, which leave with the frame's end.
class Connection final : public Object {
public:
    using PacketSink = std::function<void(Bytes)>;
    /// The number of a host's own client. Other members count from 1, and no number is used twice in a room.
    static constexpr int HostId = 0;
    /// A packet is closed once it has reached this size, so it is at most one message larger.
    static constexpr std::size_t FullPacketSize = 16 << 10;

    Connection(int id, PacketSink sink) : _id(id), _sink(std::move(sink)) {}
    /// Logs how many messages from the other end were dropped after the first.
    ~Connection() override;

    int Id() const { return _id; }
    bool IsHost() const { return _id == HostId; }
    bool IsOpen() const { return bool(_sink); }
    /// Whether the member has joined: on the server, it takes a member's place from then on, and only then is heard
    /// beyond its request to join; on a client, the server has let it in. A host's own client joins at once.
    bool IsAuthenticated() const { return _authenticated; }
    /// On the server: the member has loaded the room's scene, and sees its objects.
    bool IsReady() const { return _ready; }
    /// On the server: the member joined to watch, in a watcher's place.
    bool IsWatching() const { return _watching; }
    /// On the server: the member's player object, if it has one yet.
    const Ref<Identity>& Player() const { return _player; }
    std::uint64_t BytesSent() const { return _bytesSent; }

    template <class Message>
    void Send(const Message& message) {
        SendPacked(Pack(message));
    }
    /// Throws a `WireError` for more than `MaxMessageSize` bytes. Does nothing once the line is closed.
    void SendPacked(ByteView message);
    void Flush();
    void Close() { _sink = nullptr; }

    /// Keeps a place among the messages to the other end for one that is made later, such as an answer that must
    /// arrive where its question stood: what is sent meanwhile waits behind it. `Fill` gives each place once, with its
    /// message or, if it is empty, with none.
    std::uint64_t Reserve();
    void Fill(std::uint64_t place, ByteView message);

    /// Counts a message from the other end that is dropped. True for the first only, which is the one to log: a peer
    /// that sends nonsense must not fill the log, so the rest are counted, and their number logged when the line ends.
    bool CountDropped() { return _dropped++ == 0; }
    /// Whether the other end has sent what no program of ours would: a message cut short, too large or of no known
    /// kind. The server drops such a member.
    bool SentMalformed() const { return _malformed; }

private:
    friend class Client;
    friend class MessageHandlers;
    friend class Server;

    struct Kept {
        std::uint64_t place;
        bool given = false;
        Bytes message;
        std::vector<Bytes> behind;
    };
    void Append(ByteView message);

    int _id;
    PacketSink _sink;
    Bytes _packet;
    std::deque<Kept> _kept;
    std::uint64_t _places = 0;
    Ref<Identity> _player;
    std::uint64_t _bytesSent = 0;
    std::uint64_t _dropped = 0;
    bool _ready = false, _authenticated = false, _malformed = false, _watching = false;
    Instant _joinDue{};
    /// When it was last sent a scene to load, and when it became ready in it.
    Instant _sceneSent{}, _readied{};
};

} // namespace Engine::Net
