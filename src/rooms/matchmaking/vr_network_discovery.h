#pragma once

#include "engine/net/discovery.h"
#include "engine/reactive/subject.h"
#include "rooms/matchmaking/server_info.h"

#include <tsl/ordered_map.h>

namespace Networking::Matchmaking {

struct MatchServerRequest {
    std::int64_t Id = 0;

    friend auto WireFields(MatchServerRequest& r) { return std::tie(r.Id); }
};

/// A host's answer. The address travels as its text.
struct MatchServerResponse {
    std::int64_t RequestId = 0, ServerId = 0;
    std::optional<std::string> Uri, Name, DomainId;
    std::uint8_t ActiveConnections = 0, MaxConnections = 0;
    ::Networking::ApplicationMode ApplicationMode = ::Networking::ApplicationMode::VR;
    bool LocationsEnabled = false;

    friend auto WireFields(MatchServerResponse& r) {
        return std::tie(r.RequestId, r.ServerId, r.Uri, r.Name, r.DomainId, r.ActiveConnections, r.MaxConnections,
                        r.ApplicationMode, r.LocationsEnabled);
    }
};

/// The matchmaker of the local network, which needs no service: a host answers the broadcast requests of those who
/// list rooms, and a list is the answers that come within 800 ms, in the order of arrival, each host once.
/// Beside the room connection manager, which hands it out for `ServerType::LAN`.
class VrNetworkDiscovery final : public Engine::Net::Discovery<MatchServerRequest, MatchServerResponse>,
                                 public IMatchmaker {
public:
    using Setup = DiscoveryBase::Setup;
    explicit VrNetworkDiscovery(Setup setup) : Discovery(std::move(setup)), _serverId(RandomId()) {}

    std::int64_t ServerId() const { return _serverId; }
    Engine::Seconds ResponseTimeout() const { return _responseTimeout; }
    void SetResponseTimeout(Engine::Seconds timeout) { _responseTimeout = timeout; }

    Engine::Observable<Engine::Unit> ConnectionLost() override { return _connectionLost; }
    Engine::Task<ServerInfoPtr> CreateMatch(ServerInfoPtr serverInfo, Engine::CancellationToken token) override;
    Engine::Task<ServerInfoPtr> JoinMatch(ServerInfoPtr serverInfo, Engine::CancellationToken token) override;
    Engine::Task<ServerInfoPtr> UpdateMatch(ServerInfoPtr serverInfo, Engine::CancellationToken token) override;
    Engine::Task<bool> LeaveMatch(Engine::CancellationToken token) override;
    Engine::Task<bool> DestroyMatch(Engine::CancellationToken token) override;
    Engine::Task<MatchList> GetMatchList(Engine::CancellationToken token, int pageNumber, int resultsPerPage,
                                         std::vector<ServerInfoFilter> filters) override;
    void Connect() override { SetEnabled(true); }
    void Disconnect() override;
    bool IsReady() const override { return IsEnabled(); }
    void Reset() override {}

    /// Only `Equals` and `NotEquals` are served; the others throw `std::logic_error`. Keeps the order.
    static std::vector<ServerInfoPtr> FilterResponses(std::vector<ServerInfoPtr> rooms,
                                                      const std::vector<ServerInfoFilter>& filters);

private:
    static std::int64_t RandomId();

    std::optional<MatchServerResponse> ProcessRequest(const MatchServerRequest& request, const Endpoint& from) override;
    MatchServerRequest GetRequest() override { return _request; }
    void ProcessResponse(const MatchServerResponse& response, const Endpoint& from) override;

    MatchServerResponse GetMatchServerResponse() const;
    static ServerInfoPtr ConvertMatch(const MatchServerResponse& response);

    std::int64_t _serverId = 0;
    ServerInfoPtr _serverInfo;
    std::map<std::int64_t, tsl::ordered_map<std::int64_t, MatchServerResponse>> _waitingRequests;
    MatchServerRequest _request;
    Engine::Seconds _responseTimeout{0.8f};
    Engine::Subject<Engine::Unit> _connectionLost;
    bool _refusedAnswer = false;
};

} // namespace Networking::Matchmaking
