#pragma once

#include "rooms/connection/anatomy_network_manager.h"

namespace Networking::Matchmaking {

/// A list of rooms on a screen, which `MatchmakingUi` fills.
class IMatchmakerView {
public:
    virtual ~IMatchmakerView() = default;
    /// Empty: there are no rooms. None: the list could not be had.
    virtual void DisplayServerInfos(const MatchList& serverInfos) = 0;
    virtual void OnStateChanged(enum AnatomyNetworkManager::State state) = 0;
    virtual ::Networking::ServerType SelectedServerType() const = 0;
    virtual Engine::Observable<ServerInfoPtr> ServerSelected() = 0;
};

/// Polls the matchmaker of one kind of room for a list, once a second, into a view, and shows the connection's state
/// there. Any change of state stops the polling; whoever owns the screen starts it again when it needs the list. A
/// list that comes again unchanged leaves the view's rows, and a click under way on one, as they are.
class MatchmakingUi final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Component> view; ///< An `IMatchmakerView`.
    };
    explicit MatchmakingUi(Setup setup) : _setup(std::move(setup)) {}

    IMatchmakerView& View() const;
    Engine::Observable<ServerInfoPtr> ServerSelected() const { return View().ServerSelected(); }
    /// Of every list request.
    std::vector<ServerInfoFilter> filters;

    /// Clears the list, and takes the matchmaker of that type; nothing is polled from a device that has none.
    void SetMode(::Networking::ServerType serverType);
    void StartRefresh(Engine::Seconds interval);
    void StopRefresh() { _refresh.Cancel(); }

private:
    void OnFirstFrame() override;
    void OnDestroy() override { StopRefresh(); }
    Engine::Task<> RefreshAsync(Engine::Seconds interval, Engine::CancellationToken token);
    /// Unless the view shows the same rooms already.
    void Show(const MatchList& list);

    Setup _setup;
    /// What the view shows; none before the first list.
    std::optional<MatchList> _shown;
    IMatchmaker* _matchmaker = nullptr;
    Engine::Ref<Engine::Component> _matchmakerComponent;
    Engine::CancellationSource _refresh;
    Engine::SerialDisposable _stateChanged;
};

} // namespace Networking::Matchmaking
