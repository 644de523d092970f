#pragma once

#include "engine/net/connection.h"
#include "engine/net/messages.h"
#include "engine/net/wire.h"

#include <span>

namespace Engine::Net::Relay {

/// What a host and a relay say to each other, over one ENet connection from the host to the relay's port. The host
/// opens a room; the relay listens for the room's members on a port of its own, and each of their packets travels to
/// the host inside a frame, on the same channel and with the same delivery, and back. Members speak to the room's port
/// exactly as to a host.
///
/// Every packet is a frame: the kind (uint8), the member (uint32; 0 for the room itself), then the body. The body of
/// `Send` and `Received` is the member's packet, unchanged; that of `SendToEach` is the number of members (uint32),
/// each member (uint32), and then the packet; the others carry one record. The member of `Opened` holds what the relay
/// can do beyond this protocol's first form: `TakesSendToEach` for a relay that takes `SendToEach`, which a host sends
/// to no other.
///
/// A relay that lets into a room only the members of its host's match hears a member's own packets only after the
/// member has shown the ticket of its matchmaking session: its first packet is a `Ticket` frame, and the relay answers
/// with `Admitted`, or `Refused` before it lets the member go.
inline constexpr std::uint32_t ProtocolVersion = 3;
/// The channels of a member's connection, which the host's connection to the relay mirrors.
inline constexpr std::size_t Channels = 4;
/// The largest packet of a member: what the room layer may send, and room for the frame's header.
inline constexpr std::size_t MaxMemberPacket = Connection::FullPacketSize + sizeof(std::uint32_t) + MaxMessageSize;
inline constexpr std::size_t HeaderSize = 1 + sizeof(std::uint32_t);
/// The most members that one `SendToEach` names; a packet for more goes in several.
inline constexpr std::size_t MaxMembersOfASend = 64;
inline constexpr std::size_t MaxFrame = MaxMemberPacket + HeaderSize + (1 + MaxMembersOfASend) * sizeof(std::uint32_t);
/// In the member of `Opened`.
inline constexpr std::uint32_t TakesSendToEach = 1;

enum class Kind : std::uint8_t {
    // From the host.
    Open = 1,       ///< `OpenRoom`.
    Send = 2,       ///< To a member.
    Kick = 3,       ///< Disconnects a member.
    SendToEach = 4, ///< One packet to several members.
    // From the relay.
    Opened = 10,   ///< `RoomAddress`: where the members connect, and the code that they give.
    Redirect = 11, ///< `RoomAddress`: a less loaded relay, which the host asks in its place.
    Refused = 12,  ///< A string that says why.
    Joined = 13,
    Left = 14,
    Received = 15, ///< From a member.
    // Between a member and the relay, before the member is in the room.
    Ticket = 20,   ///< From the member: the ticket, a string.
    Admitted = 21, ///< To the member: it is in the room, and its packets travel from now on.
};

struct OpenRoom {
    std::uint32_t version = ProtocolVersion;
    std::uint32_t maxMembers = 0;
    /// False once the host has followed a redirect, so that two relays never send it back and forth.
    bool mayRedirect = true;
    /// What the relay's owner gave the host to show, such as the ticket of its matchmaking session.
    std::string ticket;
    friend auto WireFields(OpenRoom& o) { return std::tie(o.version, o.maxMembers, o.mayRedirect, o.ticket); }
};

struct RoomAddress {
    std::string host;
    std::uint16_t port = 0;
    /// What a member gives as it connects, as its connection's data: the room lets in no other.
    std::uint32_t code = 0;
    friend auto WireFields(RoomAddress& r) { return std::tie(r.host, r.port, r.code); }
};

struct Frame {
    Kind kind;
    std::uint32_t member;
    ByteView body;
};

inline Bytes MakeFrame(Kind kind, std::uint32_t member, ByteView body = {}) {
    Bytes frame = Encode(std::uint8_t(kind), member);
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}
template <class Record>
Bytes MakeFrame(Kind kind, const Record& record) {
    return MakeFrame(kind, 0, Encode(record));
}

/// The members of a `SendToEach` and their packet.
struct ToEach {
    std::vector<std::uint32_t> members;
    ByteView packet;
};

inline Bytes MakeSendToEach(std::span<const std::uint32_t> members, ByteView packet) {
    Writer writer;
    writer.Write(std::uint8_t(Kind::SendToEach), std::uint32_t(0), std::uint32_t(members.size()));
    for (const std::uint32_t member : members) writer.Write(member);
    writer.Append(packet);
    return writer.Take();
}

/// Throws a `WireError` for a body that names more members than it holds, or more than one frame may.
inline ToEach ReadSendToEach(ByteView body) {
    Reader reader(body);
    const auto count = reader.Read<std::uint32_t>();
    if (count > MaxMembersOfASend || count * sizeof(std::uint32_t) > reader.Left())
        throw WireError("A packet for several members names more than it may");
    ToEach each;
    while (each.members.size() < count) each.members.push_back(reader.Read<std::uint32_t>());
    each.packet = reader.Take(reader.Left());
    return each;
}

/// Throws a `WireError` for a packet too short to be a frame. The kind is not checked.
inline Frame ReadFrame(ByteView packet) {
    Reader reader(packet);
    const auto kind = Kind(reader.Read<std::uint8_t>());
    const auto member = reader.Read<std::uint32_t>();
    return {kind, member, reader.Take(reader.Left())};
}

} // namespace Engine::Net::Relay
