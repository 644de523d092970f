/*
 * Copies a room's description, writes it as one line of text, and tells whether two room lists
 * differ.
 */
#include "rooms/matchmaking/server_info.h"

using namespace Engine;

namespace Networking {

// `MatchId` is not carried over: the copy reports 0, whatever the source reported.
ServerInfo::ServerInfo(const IServerInfo& other)
    : _name(other.Name()),
      _domainId(other.DomainId()),
      _uri(other.Uri()),
      _activeConnections(other.ActiveConnections()),
      _maxConnections(other.MaxConnections()),
      _serverType(other.ServerType()),
      _applicationMode(other.ApplicationMode()),
      _locationsEnabled(other.LocationsEnabled()) {}

std::string_view ToString(ApplicationMode mode) {
    return mode == ApplicationMode::Mobile ? "Mobile" : "VR";
}

// A room "Lab" with no address, 3 of 10 places taken, of the VR edition and with locations gives
// "Lab:::3/10:VR:True".
std::string ToString(const IServerInfo& info) {
    const auto& uri = info.Uri();
    return fmt::format("{}:{}:{}:{}/{}:{}:{}", info.Name().value_or(""), uri ? uri->host : "",
                       uri ? std::to_string(uri->port) : "", info.ActiveConnections(), info.MaxConnections(),
                       ToString(info.ApplicationMode()), info.LocationsEnabled() ? "True" : "False");
}

} // namespace Networking

namespace Networking::Matchmaking {

bool SameRooms(const MatchList& a, const MatchList& b) {
    // A failed list equals only another failed one, so going from failed to empty counts as a
    // change.
    if (!a || !b) return !a && !b;
    const auto same = [](const ServerInfoPtr& x, const ServerInfoPtr& y) {
        // The same object, or two nulls, match without a look at the fields; one null alone does
        // not.
        return x == y ||
               (x && y && x->Name() == y->Name() && x->DomainId() == y->DomainId() && x->Uri() == y->Uri() &&
                x->ActiveConnections() == y->ActiveConnections() && x->MaxConnections() == y->MaxConnections() &&
                x->ServerType() == y->ServerType() && x->ApplicationMode() == y->ApplicationMode() &&
                x->LocationsEnabled() == y->LocationsEnabled() && x->MatchId() == y->MatchId());
    };
    return std::ranges::equal(*a, *b, same);
}

} // namespace Networking::Matchmaking
