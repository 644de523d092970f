#include "rooms/matchmaking/matchmaker_refresh_helper.h"

#include "engine/tasks/waits.h"

using namespace Engine;

namespace Networking::Matchmaking {
namespace {

constexpr Seconds RequestTimeout{5};
constexpr Seconds RefreshInterval{1};

} // namespace

Task<> StartGetMatchListRefresh(Component& component, Seconds interval, ListReceived onResultReceived,
                                CancellationToken token, std::vector<ServerInfoFilter> filters) {
    auto& matchmaker = dynamic_cast<IMatchmaker&>(component);
    while (!token.IsCancellationRequested()) {
        if (matchmaker.IsReady()) {
            CancellationSource request({token});
            request.CancelAfter(RequestTimeout);
            std::optional<MatchList> list;
            try {
                list = co_await matchmaker.GetMatchList(request.Token(), 0, 100, filters);
            } catch (const OperationCancelled&) {
            }
            // An answer that came after the time-out, even as the client's own failure, is abandoned with the pass.
            if (list && !request.Token().IsCancellationRequested()) onResultReceived(*list);
        }
        // This wait does not watch the token: a stop takes effect once it ends.
        co_await Delay(interval, {}, TimeBase::Real);
    }
}

void MatchmakerRefreshHelper::StartRefresh(IMatchmaker& matchmaker, ListReceived onResultReceived,
                                           std::vector<ServerInfoFilter> filters) {
    StopRefresh(matchmaker);
    if (!matchmaker.IsReady()) matchmaker.Connect();
    CancellationSource& source = _cancellationTokenSources[&matchmaker] = CancellationSource();
    StartGetMatchListRefresh(
        dynamic_cast<Component&>(matchmaker), RefreshInterval,
        [this, &matchmaker, received = std::move(onResultReceived)](const MatchList& list) {
            // The same list again is not handed on: the rows shown from it, and a click under way on one, stay.
            const auto last = _matchmakerServerInfos.find(&matchmaker);
            if (last != _matchmakerServerInfos.end() && SameRooms(last->second, list)) return;
            _matchmakerServerInfos[&matchmaker] = list;
            received(list);
        },
        source.Token(), std::move(filters));
}

void MatchmakerRefreshHelper::StopRefresh(IMatchmaker& matchmaker) {
    if (const auto source = _cancellationTokenSources.find(&matchmaker); source != _cancellationTokenSources.end())
        source->second.Cancel();
    _matchmakerServerInfos.erase(&matchmaker);
}

void MatchmakerRefreshHelper::StopRefreshAll() {
    for (auto& [matchmaker, source] : _cancellationTokenSources) {
        source.Cancel();
        _matchmakerServerInfos.erase(matchmaker);
    }
}

} // namespace Networking::Matchmaking
