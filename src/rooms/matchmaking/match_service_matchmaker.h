#pragma once

#include "rooms/matchmaking/server_info.h"
#include "services/matchmaking/match_client.h"

namespace Networking::MatchService {

// The matchmaking client's calls as tasks. Each waits, a frame at a time, for the call to complete, and throws
// `OperationCancelled` once the token is cancelled; the call itself is not withdrawn then.

template <class T>
struct Outcome {
    bool success = false;
    T result{};
};
using MatchOutcome = Outcome<std::optional<Services::MatchInfo>>;

Engine::Task<MatchOutcome> CreateMatchAsync(Engine::Ref<Services::MatchClient> client, int maxClients,
                                            Engine::CancellationToken token, Services::MatchData data);
Engine::Task<MatchOutcome> JoinMatchAsync(Engine::Ref<Services::MatchClient> client, std::uint64_t matchId,
                                          Engine::CancellationToken token);
Engine::Task<MatchOutcome> SetMatchDataAsync(Engine::Ref<Services::MatchClient> client, Services::MatchData data,
                                             Engine::CancellationToken token);
Engine::Task<MatchOutcome> SetMatchDataAsync(Engine::Ref<Services::MatchClient> client, std::string key,
                                             Services::MatchValue value, Engine::CancellationToken token);
Engine::Task<Outcome<std::vector<Services::MatchInfo>>>
GetMatchListAsync(Engine::Ref<Services::MatchClient> client, Engine::CancellationToken token, int pageNumber,
                  int resultsPerPage, std::vector<Services::MatchFilter> filters, bool includeMatchData);
Engine::Task<bool> LeaveMatchAsync(Engine::Ref<Services::MatchClient> client, Engine::CancellationToken token);
Engine::Task<bool> DestroyMatchAsync(Engine::Ref<Services::MatchClient> client, Engine::CancellationToken token);

} // namespace Networking::MatchService

namespace Networking::Matchmaking {

/// The matchmaker of rooms on the internet, beside the client of the school's matchmaking service on the network node.
/// A room is a match whose data holds its description; a host keeps it listed by renewing the key
/// "HighestAllowedResponseTime", the network time until which it promises to be there, and a list leaves out every
/// room whose promise has lapsed.
class MatchServiceMatchmaker final : public Engine::Component, public IMatchmaker {
public:
    static constexpr std::string_view HighestAllowedResponseTimeKey = "HighestAllowedResponseTime";

    struct Setup {
        Engine::Ref<Services::MatchClient> client;
        /// How long one beat keeps the room listed.
        std::chrono::milliseconds matchTimeout{5000};
    };
    explicit MatchServiceMatchmaker(Setup setup) : _setup(std::move(setup)) {}

    /// A room as a listed match describes it. Throws `std::invalid_argument` for a match that lacks one of the keys of
    /// a room, or holds one with a value of the wrong kind.
    class MatchServiceServerInfo final : public IServerInfo {
    public:
        explicit MatchServiceServerInfo(Services::MatchInfo match);

        const Services::MatchInfo& Match() const { return _match; }
        const std::optional<std::string>& Name() const override { return _name; }
        const std::optional<std::string>& DomainId() const override { return _domainId; }
        const std::optional<Engine::Net::TransportAddress>& Uri() const override { return _uri; }
        std::uint8_t ActiveConnections() const override { return _activeConnections; }
        std::uint8_t MaxConnections() const override { return _maxConnections; }
        ::Networking::ServerType ServerType() const override { return ::Networking::ServerType::WAN; }
        ::Networking::ApplicationMode ApplicationMode() const override { return _applicationMode; }
        bool LocationsEnabled() const override { return _locationsEnabled; }
        std::uint64_t MatchId() const override { return _match.id; }

    private:
        Services::MatchInfo _match;
        std::optional<std::string> _name, _domainId;
        std::optional<Engine::Net::TransportAddress> _uri;
        std::uint8_t _activeConnections = 0, _maxConnections = 0;
        ::Networking::ApplicationMode _applicationMode = ::Networking::ApplicationMode::VR;
        bool _locationsEnabled = false;
    };

    /// The data of the match that stands for the room, keys in their order.
    Services::MatchData GetMatchData(const IServerInfo& serverInfo) const;
    /// The service's filters for a list: those whose value is of a kind that the match data holds, and the heartbeat's.
    std::vector<Services::MatchFilter> ToMatchFilters(const std::vector<ServerInfoFilter>& filters) const;
    /// Skips a match that describes no room, and logs the first.
    std::vector<ServerInfoPtr> ConvertMatches(std::vector<Services::MatchInfo> matches);
    /// Of the network time now: this device's clock, corrected once by the network time.
    std::int64_t NetworkTimeMilliseconds() const;
    std::chrono::milliseconds MatchTimeout() const { return _setup.matchTimeout; }

    Engine::Observable<Engine::Unit> ConnectionLost() override { return _connectionLost; }
    Engine::Task<ServerInfoPtr> CreateMatch(ServerInfoPtr serverInfo, Engine::CancellationToken token) override;
    Engine::Task<ServerInfoPtr> JoinMatch(ServerInfoPtr serverInfo, Engine::CancellationToken token) override;
    Engine::Task<ServerInfoPtr> UpdateMatch(ServerInfoPtr serverInfo, Engine::CancellationToken token) override;
    Engine::Task<bool> LeaveMatch(Engine::CancellationToken token) override;
    Engine::Task<bool> DestroyMatch(Engine::CancellationToken token) override;
    Engine::Task<MatchList> GetMatchList(Engine::CancellationToken token, int pageNumber, int resultsPerPage,
                                         std::vector<ServerInfoFilter> filters) override;
    void Connect() override;
    void Disconnect() override;
    bool IsReady() const override;
    /// Whether the school's file that lets this device call the services is there to be read.
    bool HasAuthority() const;
    /// A client made afresh, with the settings of the one before.
    void Reset() override;

private:
    void OnCreate() override;
    void OnDestroy() override { CancelHeartbeat(); }
    void Listen();
    void OnLostConnectionToMatchmakingServer();
    bool ClientWorks() const;
    void CancelHeartbeat() { _timeUpdate.Cancel(); }
    Engine::Task<> SetTimeLoop();
    Engine::Task<> SetTime(Engine::CancellationToken token);

    Setup _setup;
    Engine::CancellationSource _timeUpdate;
    Engine::Subject<Engine::Unit> _connectionLost;
    Engine::SerialDisposable _lost;
    bool _skippedMatch = false, _triedWithoutAuthority = false;
};

} // namespace Networking::Matchmaking
