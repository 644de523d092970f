#include "rooms/matchmaking/matchmaker_refresh_helper.h"

#include "engine/tasks/waits.h"

#include <cmath>

using namespace Engine;

namespace Networking::Matchmaking {
namespace {

constexpr Seconds RequestTimeout{5};
constexpr Seconds RefreshInterval{1};
/// As long as a first connection to a service that is there takes on a busy device.
constexpr Seconds ConnectionTime{3};

} // namespace

ListPasses::ListPasses(Seconds interval)
    : _passesToConnect(std::max(1, int(std::ceil(ConnectionTime.count() / std::max(interval.count(), 0.01f))))) {}

bool ListPasses::Ready(IMatchmaker& matchmaker, std::optional<MatchList>& shown) {
    shown.reset();
    if (matchmaker.IsReady()) {
        _wasReady = true;
        _unreadyPasses = 0;
        return true;
    }
    // A connection under way goes on; one that has ended is tried again.
    matchmaker.Connect();
    // A loss is told at once; a first connection is given its time.
    if (std::exchange(_wasReady, false)) {
        _unreadyPasses = 0;
        shown = MatchList();
    } else if (++_unreadyPasses == _passesToConnect) {
        shown = MatchList();
    }
    return false;
}

Task<std::optional<MatchList>> RequestList(Component& component, std::vector<ServerInfoFilter> filters,
                                           CancellationToken token) {
    auto& matchmaker = dynamic_cast<IMatchmaker&>(component);
    CancellationSource request({token});
    request.CancelAfter(RequestTimeout);
    MatchList list;
    try {
        list = co_await matchmaker.GetMatchList(request.Token(), 0, 100, filters);
    } catch (const OperationCancelled&) {
        co_return std::nullopt;
    }
    // An answer that came after the time-out, even as the client's own failure, is abandoned with the pass.
    if (request.Token().IsCancellationRequested()) co_return std::nullopt;
    co_return list;
}

Task<> StartGetMatchListRefresh(Component& component, Seconds interval, ListReceived onResultReceived,
                                CancellationToken token, std::vector<ServerInfoFilter> filters) {
    auto& matchmaker = dynamic_cast<IMatchmaker&>(component);
    ListPasses passes(interval);
    while (!token.IsCancellationRequested()) {
        std::optional<MatchList> shown;
        if (passes.Ready(matchmaker, shown)) shown = co_await RequestList(component, filters, token);
        if (shown && !token.IsCancellationRequested()) onResultReceived(*shown);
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
