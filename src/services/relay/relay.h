#pragma once

#include "engine/net/relay/relay_server.h"
#include "services/matchmaking/match_store.h"

namespace Services {

/// The relay part of the service: a relay that beats in the match store, so that a host that asks any relay of a school
/// or region for a room is sent on to the least loaded of those that share the store. It opens a room only for a host
/// that shows the ticket of a live matchmaking session, and closes it when the session ends; it lets into the room only
/// a member that shows the ticket of a live session in the host's match.
class Relay {
public:
    using Setup = Engine::Net::Relay::RelayServer::Setup;

    /// Throws `std::runtime_error` if it cannot listen.
    Relay(Setup setup, MatchStore& store);

    const Engine::Net::Relay::RelayServer& Server() const { return *_server; }

private:
    std::unique_ptr<Engine::Net::Relay::RelayServer> _server;
};

} // namespace Services
