#pragma once

#include "engine/net/transport.h"

namespace Engine::Net {

/// Serves a room through a relay, for a host that its members cannot reach: the host calls the relay, which gives it a
/// room with an address and port of the relay's own, where members call as they would call a host. The server address
/// is known once the relay has answered; if the relay goes, the transport closes. The host shows the relay what
/// `ticket` gives when it asks for a room. A member's `Call` is the direct one, but for its first packet: it shows the
/// room what `ticket` gives, as a relay that lets in only the members of its host's match asks, and hears of the room
/// once the relay has let it in. With no ticket, it is the direct one alone.
std::shared_ptr<const TransportFactory> RelayTransport(std::string relayHost, std::uint16_t relayPort,
                                                       std::function<std::string()> ticket = {});

} // namespace Engine::Net
