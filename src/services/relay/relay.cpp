#include "services/relay/relay.h"

namespace Services {

Relay::Relay(Setup setup, MatchStore& store) {
    const auto lifetime = 3 * setup.beatPeriod;
    setup.beat = [&store, lifetime](const std::string& address, int rooms) {
        store.BeatRelay({address, rooms}, lifetime);
    };
    setup.elsewhere = [&store](const std::string& address,
                               int rooms) -> std::optional<Engine::Net::Relay::RoomAddress> {
        const auto relays = store.Relays();
        if (relays.empty() || relays.front().address == address || relays.front().rooms >= rooms) return std::nullopt;
        const std::string& least = relays.front().address;
        const auto colon = least.rfind(':');
        return Engine::Net::Relay::RoomAddress{least.substr(0, colon),
                                               std::uint16_t(std::stoi(least.substr(colon + 1)))};
    };
    _server = std::make_unique<Engine::Net::Relay::RelayServer>(std::move(setup));
}

} // namespace Services
