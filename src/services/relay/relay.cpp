/*
 * Builds a relay server whose callbacks ask the match store, which therefore has to outlive the
 * `Relay`.
 */
#include "services/relay/relay.h"

namespace Services {

Relay::Relay(Setup setup, MatchStore& store) {
    // With a beat every 5 seconds, a record lives for 15 seconds after the last one.
    const auto lifetime = 3 * setup.beatPeriod;
    setup.beat = [&store, lifetime](const std::string& address, int rooms) {
        store.BeatRelay({address, rooms}, lifetime);
    };
    setup.elsewhere = [&store](const std::string& address,
                               int rooms) -> std::optional<Engine::Net::Relay::RoomAddress> {
        // The least loaded first; this relay's own record may be a beat behind.
        for (const RelayRecord& relay : store.Relays()) {
            if (relay.address == address) continue;
            // `Relays` lists by rising number of rooms, so none after this one has fewer. With 5
            // rooms here, a relay with 4 is chosen and one with 5 is not, so equal relays do not
            // send a host to and fro.
            if (relay.rooms >= rooms) break;
            // The last colon, as an IPv6 host has colons of its own.
            const auto colon = relay.address.rfind(':');
            return Engine::Net::Relay::RoomAddress{relay.address.substr(0, colon),
                                                   std::uint16_t(std::stoi(relay.address.substr(colon + 1)))};
        }
        return std::nullopt;
    };
    setup.admits = [&store](const std::string& ticket) { return !ticket.empty() && store.HasSession(ticket); };
    setup.admitsMember = [&store](const std::string& hostTicket, const std::string& memberTicket) {
        return !memberTicket.empty() && store.InOneMatch(hostTicket, memberTicket);
    };
    _server = std::make_unique<Engine::Net::Relay::RelayServer>(std::move(setup));
}

} // namespace Services
