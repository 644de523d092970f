/*
 * Announces this device's room on the local network and gathers the answers of other hosts into a
 * list. `CreateMatch` stores the room and advertises it, after which `ProcessRequest` answers
 * requests from the stored description and the running server. `GetMatchList` opens an entry in
 * `_waitingRequests` under a new id, asks, and waits; meanwhile `ProcessResponse` files the
 * answers whose id has an entry. The entry lives only as long as its request, which is what shuts
 * out late answers.
 */
#include "rooms/matchmaking/vr_network_discovery.h"

#include "engine/core/log.h"
#include "engine/net/manager.h"
#include "engine/tasks/waits.h"

#include <random>

using namespace Engine;

namespace Networking::Matchmaking {

// One generator, seeded at the first call, serves both server and request ids. The full 64-bit
// range is used, so an id may be negative.
std::int64_t VrNetworkDiscovery::RandomId() {
    static std::mt19937_64 random{std::random_device()()};
    return std::int64_t(random());
}

namespace {

// An absent value becomes `monostate`, which equals no string, so that absent and empty stay apart
// in a filter too.
template <class T>
FilterValue Boxed(const std::optional<T>& value) {
    return value ? FilterValue(*value) : FilterValue();
}

/// The room's property of that key, with its own kind.
std::optional<FilterValue> Property(const IServerInfo& room, std::string_view key) {
    if (key == "Name") return Boxed(room.Name());
    if (key == "DomainId") return Boxed(room.DomainId());
    if (key == "Uri") return Boxed(room.Uri());
    if (key == "ActiveConnections") return room.ActiveConnections();
    if (key == "MaxConnections") return room.MaxConnections();
    if (key == "ServerType") return room.ServerType();
    if (key == "ApplicationMode") return room.ApplicationMode();
    if (key == "LocationsEnabled") return room.LocationsEnabled();
    // Not an error: `FilterResponses` lets a room pass a filter whose key is unknown.
    return std::nullopt;
}

// Variants of different kinds are unequal whatever they hold, so such a pair fails `Equals` and
// passes `NotEquals`.
bool Passes(const FilterValue& value, const FilterValue& wanted, OperationType operation) {
    switch (operation) {
    case OperationType::Equals: return value == wanted;
    case OperationType::NotEquals: return value != wanted;
    case OperationType::Like:
    case OperationType::NotLike:
    case OperationType::Less:
    case OperationType::Greater: throw std::logic_error("The local network compares rooms only for equality");
    }
    throw std::out_of_range("operationType");
}

} // namespace

Task<ServerInfoPtr> VrNetworkDiscovery::CreateMatch(ServerInfoPtr serverInfo, CancellationToken /*token*/) {
    // Stored before advertising, because `ProcessRequest` gives no answer while there is no
    // description.
    _serverInfo = std::move(serverInfo);
    try {
        AdvertiseServer();
    } catch (const std::exception& error) {
        Log::Error("Rooms cannot be announced on the local network: {}", error.what());
        co_return nullptr;
    }
    // The caller gets back what other devices would be told, with the running server's address and
    // member count, not the description that it passed in.
    co_return IsAdvertising() ? ConvertMatch(GetMatchServerResponse()) : nullptr;
}

// Nothing is sent: a host here keeps no record of who joins through the matchmaker.
Task<ServerInfoPtr> VrNetworkDiscovery::JoinMatch(ServerInfoPtr serverInfo, CancellationToken /*token*/) {
    co_return serverInfo;
}

Task<ServerInfoPtr> VrNetworkDiscovery::UpdateMatch(ServerInfoPtr serverInfo, CancellationToken /*token*/) {
    // Nothing is sent now; the next answer carries the new values. Its `ActiveConnections` and
    // `Uri` are not used, since both come from the running server.
    _serverInfo = serverInfo;
    co_return serverInfo;
}

Task<bool> VrNetworkDiscovery::LeaveMatch(CancellationToken /*token*/) {
    co_return true;
}

Task<bool> VrNetworkDiscovery::DestroyMatch(CancellationToken /*token*/) {
    StopDiscovery();
    co_return true;
}

// `IsReady` reports the enabled state, so `Connect` has to come before the matchmaker counts as
// ready again.
void VrNetworkDiscovery::Disconnect() {
    StopDiscovery();
    SetEnabled(false);
}

Task<MatchList> VrNetworkDiscovery::GetMatchList(CancellationToken token, int pageNumber, int resultsPerPage,
                                                 std::vector<ServerInfoFilter> filters) {
    const std::int64_t requestId = RandomId();
    // The id and its empty entry must both be in place before anything is sent: `GetRequest` hands
    // out `_request`, and an answer without an entry is dropped.
    _request.Id = requestId;
    _waitingRequests[requestId];
    if (IsSearching())
        BroadcastRequest();
    else
        StartDiscovery();
    // Nobody is asked, so that no answer is no sign that there are no rooms.
    if (RequestFailed()) {
        _waitingRequests.erase(requestId);
        co_return std::nullopt;
    }
    std::vector<ServerInfoPtr> page;
    try {
        // The whole timeout is always waited out, since the number of hosts that will answer is
        // unknown.
        co_await Delay(_responseTimeout, token, TimeBase::Real);
        token.ThrowIfCancellationRequested();
        const auto& answers = _waitingRequests[requestId];
        // Pages count from 0: page 1 of 10 skips 10 answers and takes those at 10 to 19. Negative
        // arguments count as 0, and 0 results a page gives an empty list.
        const std::size_t skip = std::size_t(std::max(0, pageNumber)) * std::size_t(std::max(0, resultsPerPage));
        for (auto answer = answers.begin(); answer != answers.end(); ++answer) {
            const auto index = std::size_t(answer - answers.begin());
            if (index >= skip && page.size() < std::size_t(std::max(0, resultsPerPage)))
                page.push_back(ConvertMatch(answer->second));
        }
        // After paging, so a page may hold fewer rooms than it could.
        if (!page.empty()) page = FilterResponses(std::move(page), filters);
    } catch (...) {
        // Cancellation and a refused filter both end here; the entry must go, or it would stay and
        // collect answers for nobody.
        _waitingRequests.erase(requestId);
        throw;
    }
    _waitingRequests.erase(requestId);
    co_return page;
}

std::optional<MatchServerResponse> VrNetworkDiscovery::ProcessRequest(const MatchServerRequest& request,
                                                                      const Endpoint& /*from*/) {
    // No room has been created here, so the request goes unanswered.
    if (!_serverInfo) return std::nullopt;
    MatchServerResponse response = GetMatchServerResponse();
    if (!response.Uri) {
        Log::Error("Transport {} does not support network discovery", "direct");
        return std::nullopt;
    }
    // The asker's own id goes back with the answer; by it the asker finds the list that the answer
    // belongs to.
    response.RequestId = request.Id;
    return response;
}

void VrNetworkDiscovery::ProcessResponse(const MatchServerResponse& response, const Endpoint& from) {
    const auto waiting = _waitingRequests.find(response.RequestId);
    // The request has ended, or was never made by this object.
    if (waiting == _waitingRequests.end()) return;
    auto uri = response.Uri ? Net::TransportAddress::Parse(*response.Uri) : std::nullopt;
    const bool knownMode =
        response.ApplicationMode == ApplicationMode::VR || response.ApplicationMode == ApplicationMode::Mobile;
    if (!uri || !knownMode) {
        // Warned of once in this object's life, as polling would bring the same answer again and
        // again.
        if (!std::exchange(_refusedAnswer, true))
            Log::Warning("A room on the local network at {} was not listed: its address or edition is unknown",
                         from.address);
        return;
    }
    // Members call the address that the answer came from, whatever name the host gave itself.
    uri->host = from.address;
    MatchServerResponse stored = response;
    stored.Uri = uri->ToString();
    // A second answer from the same host replaces the first but keeps its place, so the host stays
    // one row and the order holds.
    waiting->second.insert_or_assign(response.ServerId, std::move(stored));
}

// Without a running server the address stays absent and the count 0; without a description the
// room's own fields keep their defaults.
MatchServerResponse VrNetworkDiscovery::GetMatchServerResponse() const {
    MatchServerResponse response{.ServerId = _serverId};
    if (const Net::Server* server = Net::ActiveServer()) {
        if (const auto address = server->Address()) response.Uri = address->ToString();
        // As the room counts when it lets one in or turns one away.
        response.ActiveConnections = std::uint8_t(server->MemberCount());
    }
    if (_serverInfo) {
        response.Name = _serverInfo->Name();
        response.DomainId = _serverInfo->DomainId();
        response.MaxConnections = _serverInfo->MaxConnections();
        response.ApplicationMode = _serverInfo->ApplicationMode();
        response.LocationsEnabled = _serverInfo->LocationsEnabled();
    }
    return response;
}

// An address that is absent or cannot be parsed leaves the room without one.
ServerInfoPtr VrNetworkDiscovery::ConvertMatch(const MatchServerResponse& response) {
    auto info = std::make_shared<ServerInfo>();
    info->SetName(response.Name)
        .SetDomainId(response.DomainId)
        .SetUri(response.Uri ? Net::TransportAddress::Parse(*response.Uri) : std::nullopt)
        .SetActiveConnections(response.ActiveConnections)
        .SetMaxConnections(response.MaxConnections)
        .SetApplicationMode(response.ApplicationMode)
        .SetLocationsEnabled(response.LocationsEnabled)
        .SetServerType(ServerType::LAN);
    return info;
}

std::vector<ServerInfoPtr> VrNetworkDiscovery::FilterResponses(std::vector<ServerInfoPtr> rooms,
                                                               const std::vector<ServerInfoFilter>& filters) {
    if (filters.empty()) return rooms;
    // Two filters of one key throw, even if they are alike.
    std::map<std::string, const ServerInfoFilter*> byKey;
    for (const ServerInfoFilter& filter : filters)
        if (!byKey.emplace(filter.Key, &filter).second)
            throw std::invalid_argument("Only one filter per key: " + filter.Key);
    // A room must pass every filter. One with no `DomainId` still has a value here, an empty
    // `FilterValue`, so `DomainId` equal to "a" removes it.
    std::erase_if(rooms, [&](const ServerInfoPtr& room) {
        for (const auto& [key, filter] : byKey)
            if (const auto value = Property(*room, key); value && !Passes(*value, filter->Value, filter->Operation))
                return true;
        return false;
    });
    return rooms;
}

} // namespace Networking::Matchmaking
