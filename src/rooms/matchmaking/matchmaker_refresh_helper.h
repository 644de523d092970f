#pragma once

#include "rooms/matchmaking/server_info.h"

namespace Networking::Matchmaking {

using ListReceived = std::function<void(const MatchList&)>;

/// What a polling loop makes of a matchmaker that is not ready: it is not asked but told to connect again, so that
/// the list comes back by itself once its service does. Until then the list could not be had, which the loop says at
/// once when the matchmaker was ready before, and otherwise once it has tried for as long as a connection takes.
class ListPasses {
public:
    explicit ListPasses(Engine::Seconds interval);

    /// At the start of a pass: whether the matchmaker may be asked. If not, `shown` is what to show, if anything.
    bool Ready(IMatchmaker& matchmaker, std::optional<MatchList>& shown);

private:
    int _passesToConnect;
    /// Since the matchmaker was last ready, or since the loop began.
    int _unreadyPasses = 0;
    bool _wasReady = false;
};

/// Asks the matchmaker, a component, for page 0 of its rooms (100 to a page): the list, none for a list that could
/// not be had, or nothing when the request took over 5 s and was given up.
Engine::Task<std::optional<MatchList>> RequestList(Engine::Component& matchmaker, std::vector<ServerInfoFilter> filters,
                                                   Engine::CancellationToken token);

/// Requests a list of a ready matchmaker every `interval` once each request ends, as `ListPasses` has it, until the
/// token is cancelled. Runs on the main thread; the
/// passes never overlap, and none follows the matchmaker's death.
Engine::Task<> StartGetMatchListRefresh(Engine::Component& matchmaker, Engine::Seconds interval,
                                        ListReceived onResultReceived, Engine::CancellationToken token,
                                        std::vector<ServerInfoFilter> filters);

/// One polling loop for each matchmaker, and the last list that each gave: the headset's join panel polls the local
/// network and the internet at once, and shows both lists joined.
class MatchmakerRefreshHelper {
public:
    MatchmakerRefreshHelper() = default;
    MatchmakerRefreshHelper(const MatchmakerRefreshHelper&) = delete;
    MatchmakerRefreshHelper& operator=(const MatchmakerRefreshHelper&) = delete;
    ~MatchmakerRefreshHelper() { StopRefreshAll(); }

    /// In place of that matchmaker's earlier loop; connects it first if it is not ready. The matchmaker is a component.
    /// Its first list is handed on, and then each that differs from the one before.
    void StartRefresh(IMatchmaker& matchmaker, ListReceived onResultReceived, std::vector<ServerInfoFilter> filters);
    void StopRefresh(IMatchmaker& matchmaker);
    void StopRefreshAll();

    const std::map<IMatchmaker*, MatchList>& MatchmakerServerInfos() const { return _matchmakerServerInfos; }

private:
    std::map<IMatchmaker*, MatchList> _matchmakerServerInfos;
    std::map<IMatchmaker*, Engine::CancellationSource> _cancellationTokenSources;
};

} // namespace Networking::Matchmaking
