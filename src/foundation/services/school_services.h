#pragma once

#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "services/matchmaking/match_client.h"
#include "services/voice/voice_client.h"

namespace Utils {

/// Where the school's own services are, from the preferences "servicesHost", "servicesAuthority" (the file that the
/// school copies to its devices) and the two ports. Empty without a host.
struct SchoolServices {
    static constexpr int DefaultCallPort = 47800, DefaultRelayPort = 47802;

    std::string host;
    Engine::Path authority;
    std::uint16_t callPort = DefaultCallPort, relayPort = DefaultRelayPort;

    static std::optional<SchoolServices> Configured();
    /// What a matchmaking client of these services is given.
    Services::MatchClient::Setup MatchClientSetup() const;
    /// What the voice client of these services is given.
    Services::VoiceClient::Setup VoiceClientSetup() const;
    /// A host that serves through these services' relay, which shows it what `ticket` gives: the ticket of its
    /// matchmaking session.
    std::shared_ptr<const Engine::Net::TransportFactory> RelayTransport(std::function<std::string()> ticket) const;
    /// "HOST:PORT" of the remote calls, the network time's among them.
    std::string CallAddress() const;
};

} // namespace Utils
