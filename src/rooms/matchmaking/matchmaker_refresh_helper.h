#pragma once

#include "rooms/matchmaking/server_info.h"

namespace Networking::Matchmaking {

using ListReceived = std::function<void(const MatchList&)>;

/// Asks the matchmaker for page 0 of its rooms (100 to a page), every `interval` once each request ends, until the
/// token is cancelled. A request that takes over 5 s is given up for that pass, and a matchmaker that is not ready is
/// not asked. Runs on the main thread; the passes never overlap, and none follows the matchmaker's death.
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
