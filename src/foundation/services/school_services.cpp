/*
 * Reads the addresses of the school's services from the preferences and turns them into what each
 * client needs. `Configured` is the entry point, and its result is a snapshot: a later change of
 * the preferences shows only in a new call. The matchmaking and voice clients share the call port,
 * while the relay has its own.
 */
#include "foundation/services/school_services.h"

#include "engine/net/relay/relay_transport.h"
#include "engine/scene/world.h"
#include "foundation/settings/preference_keys.h"

using namespace Engine;

namespace Utils {
namespace {

namespace Keys = OsmiraSettings::PreferenceKeys;

// A number outside 1 to 65535 gives the fallback. Without the check, the cast would wrap 70000 to
// 4464.
std::uint16_t Port(std::string_view key, int fallback) {
    const int port = Prefs().GetInt(key, fallback);
    return std::uint16_t(port > 0 && port < 65536 ? port : fallback);
}

} // namespace

std::optional<SchoolServices> SchoolServices::Configured() {
    std::string host = Prefs().GetString(Keys::ServicesHost);
    // The host alone decides whether there are services; the authority and the ports are not
    // checked here.
    if (host.empty()) return std::nullopt;
    return SchoolServices{.host = std::move(host),
                          .authority = Prefs().GetString(Keys::ServicesAuthority),
                          .callPort = Port(Keys::ServicesCallPort, DefaultCallPort),
                          .relayPort = Port(Keys::ServicesRelayPort, DefaultRelayPort)};
}

Services::MatchClient::Setup SchoolServices::MatchClientSetup() const {
    return {.address = CallAddress(), .authority = authority};
}

Services::VoiceClient::Setup SchoolServices::VoiceClientSetup() const {
    return {.address = CallAddress(), .authority = authority};
}

// `ticket` is passed on as a function and not called here.
std::shared_ptr<const Net::TransportFactory> SchoolServices::RelayTransport(std::function<std::string()> ticket) const {
    return Net::RelayTransport(host, relayPort, std::move(ticket));
}

std::string SchoolServices::CallAddress() const {
    return fmt::format("{}:{}", host, callPort);
}

} // namespace Utils
