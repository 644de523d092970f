#pragma once

#include "engine/net/transport.h"

namespace Engine::Net {

/// Serves a room through a relay, for a host that its members cannot reach: the host calls the relay, which gives it a
/// room with an address and port of the relay's own, where members call as they would call a host. The server address
/// is known once the relay has answered; if the relay goes, the transport closes. A member's `Call` is the direct one.
/// The host shows the relay what `ticket` gives when it asks for a room.
std::shared_ptr<const TransportFactory> RelayTransport(std::string relayHost, std::uint16_t relayPort,
                                                       std::function<std::string()> ticket = {});

} // namespace Engine::Net
