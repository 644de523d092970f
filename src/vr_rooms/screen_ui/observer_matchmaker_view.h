#pragma once

#include "rooms/matchmaking/matchmaking_ui.h"

namespace Engine::Ui {
class Button;
class Text;
} // namespace Engine::Ui

namespace Screen::UI {

class LoadingSpriteAnimation;

/// One row of a flat room list: the room's name, "active/max", and a key that picks it.
class ServerField {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> nameText, usersText;
        Engine::Ref<Engine::Ui::Button> button;
    };
    explicit ServerField(Setup setup) : _setup(std::move(setup)) {}

    void SetName(const std::string& name);
    void SetActiveConnections(std::uint8_t count);
    void SetMaxConnections(std::uint8_t count);
    const Engine::Ref<Engine::Ui::Button>& Button() const { return _setup.button; }

private:
    void ShowUsers();

    Setup _setup;
    std::uint8_t _activeConnections = 0, _maxConnections = 0;
};

/// The observer's flat list of rooms on the internet, and while one is joined, how far that has come.
class ObserverMatchmakerView final : public Engine::Component, public Networking::Matchmaking::IMatchmakerView {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> text;
        Engine::Ref<LoadingSpriteAnimation> loadingSpriteAnimation;
        Engine::Ref<Engine::Node> content;
        /// Builds a row under the content.
        std::function<ServerField(Engine::Node& content)> serverFieldTemplate;
        /// Where a room is picked; hidden while one is joined.
        Engine::Ref<Engine::Node> connectionPanel;
        Engine::Ref<Engine::Ui::Text> noServersFoundText;
    };
    explicit ObserverMatchmakerView(Setup setup) : _setup(std::move(setup)) {}

    void DisplayServerInfos(const Networking::Matchmaking::MatchList& serverInfos) override;
    /// Throws `std::out_of_range` naming "state" for a state that it does not know, and shows nothing new then.
    void OnStateChanged(enum Networking::AnatomyNetworkManager::State state) override;
    /// Observers watch rooms on the internet only.
    Networking::ServerType SelectedServerType() const override { return Networking::ServerType::WAN; }
    Engine::Observable<Networking::ServerInfoPtr> ServerSelected() override { return _serverSelected; }

    void DisplayInfo(std::string_view text);
    void ToggleConnectionPanel(bool value);

private:
    using RoomKey = std::pair<std::uint64_t, std::string>;
    /// Shows the room on the row, and picks it when the row is clicked.
    void Bind(ServerField& field, const Networking::ServerInfoPtr& room);

    Setup _setup;
    Engine::Subject<Networking::ServerInfoPtr> _serverSelected;
    Engine::CompositeDisposable _rows;
    /// The rows shown, by the room that each shows.
    std::vector<std::pair<RoomKey, ServerField>> _fields;
};

/// Whoever opens the observer's list: it lists rooms of the view's type, joins the one that is picked, and lists
/// again whenever the connection is back at its start.
class ObserverLobby final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Networking::Matchmaking::MatchmakingUi> matchmakingUi;
        std::string domainId;
        /// For opening or joining a room.
        Engine::Seconds timeout{15};
        /// Why the last room could not be joined, or ended without the observer leaving it.
        Engine::Ref<Engine::Ui::Text> notice;
    };
    explicit ObserverLobby(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFirstFrame() override;
    Engine::Task<> JoinAsync(Networking::ServerInfoPtr room);
    void Refresh();
    void Tell(Presenters::RoomFailure failure);

    Setup _setup;
    Engine::CancellationSource _joining;
};

} // namespace Screen::UI
