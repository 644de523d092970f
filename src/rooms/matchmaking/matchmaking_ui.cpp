/*
 * Polls the matchmaker of the chosen kind of room and passes its lists to a view, leaving out a
 * list that shows the same rooms as the last. SetMode picks the matchmaker and StartRefresh runs
 * the loop, which reads that choice at each pass; a change of the network manager's state stops
 * the refresh.
 */
#include "rooms/matchmaking/matchmaking_ui.h"

#include "engine/tasks/waits.h"

using namespace Engine;

namespace Networking::Matchmaking {

IMatchmakerView& MatchmakingUi::View() const {
    return dynamic_cast<IMatchmakerView&>(*_setup.view);
}

void MatchmakingUi::Show(const MatchList& list) {
    // Nothing has been shown before the first call, so the first list always reaches the view.
    if (_shown && SameRooms(*_shown, list)) return;
    _shown = list;
    View().DisplayServerInfos(list);
}

void MatchmakingUi::OnFirstFrame() {
    Show(std::vector<ServerInfoPtr>());
    const Ref<AnatomyNetworkManager> manager = AnatomyNetworkManager::Instance();
    if (!manager) return;
    View().OnStateChanged(manager->CurrentState());
    _stateChanged = manager->StateChanged().Subscribe([this](enum AnatomyNetworkManager::State state) {
        View().OnStateChanged(state);
        StopRefresh();
    });
}

void MatchmakingUi::SetMode(ServerType serverType) {
    Show(std::vector<ServerInfoPtr>());
    // Cleared before the early return, so that a running loop does not go on asking the matchmaker
    // of the mode before.
    _matchmaker = nullptr;
    _matchmakerComponent = nullptr;
    const Ref<AnatomyNetworkManager> manager = AnatomyNetworkManager::Instance();
    // A device that reaches no services cannot list rooms on the internet, which the list says.
    if (!manager || !manager->Offers(serverType)) return Show(std::nullopt);
    _matchmaker = &manager->GetMatchmaker(serverType);
    _matchmakerComponent = dynamic_cast<Component*>(_matchmaker);
    if (!_matchmaker->IsReady()) _matchmaker->Connect();
}

void MatchmakingUi::StartRefresh(Seconds interval) {
    _refresh = CancellationSource();
    RefreshAsync(interval, _refresh.Token());
}

Task<> MatchmakingUi::RefreshAsync(Seconds interval, CancellationToken token) {
    IMatchmaker* passesOf = nullptr;
    std::optional<ListPasses> passes;
    while (!token.IsCancellationRequested()) {
        // Read at every pass, so that a change of mode takes effect, and an answer to the mode before is dropped.
        IMatchmaker* asked = _matchmakerComponent ? _matchmaker : nullptr;
        // A new matchmaker starts with fresh counts; otherwise the readiness of the one before
        // would pass for its own.
        if (asked != std::exchange(passesOf, asked)) passes.emplace(interval);
        std::optional<MatchList> shown;
        if (asked && passes->Ready(*asked, shown)) shown = co_await RequestList(*_matchmakerComponent, filters, token);
        // With no matchmaker nothing is set, and the message that SetMode left stays.
        if (shown && asked == _matchmaker) Show(*shown);
        co_await Delay(interval, {}, TimeBase::Real);
    }
}

} // namespace Networking::Matchmaking
