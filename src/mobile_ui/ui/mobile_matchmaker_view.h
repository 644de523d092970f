#pragma once

#include "rooms/matchmaking/matchmaking_ui.h"

namespace Engine::Ui {
class Button;
class Text;
} // namespace Engine::Ui

namespace Mobile::UI {

/// One room of the phone's list: its name, how many are in it of how many it takes, and the key that joins it.
struct RoomRow {
    Engine::Ref<Engine::Ui::Text> nameText, usersText;
    Engine::Ref<Engine::Ui::Button> button;
};

/// The phone's and tablet's list of rooms on the internet, which `MatchmakingUi` fills; it says why it is empty.
class MobileMatchmakerView final : public Engine::Component, public ::Networking::Matchmaking::IMatchmakerView {
public:
    struct Setup {
        Engine::Ref<Engine::Node> content;
        /// Builds a row under the content.
        std::function<RoomRow(Engine::Node& content)> roomRowTemplate;
        Engine::Ref<Engine::Ui::Text> noRoomsText;
    };
    explicit MobileMatchmakerView(Setup setup) : _setup(std::move(setup)) {}

    void DisplayServerInfos(const ::Networking::Matchmaking::MatchList& serverInfos) override;
    void OnStateChanged(enum ::Networking::AnatomyNetworkManager::State) override {}
    /// Phones and tablets share rooms over the internet only.
    ::Networking::ServerType SelectedServerType() const override { return ::Networking::ServerType::WAN; }
    Engine::Observable<::Networking::ServerInfoPtr> ServerSelected() override { return _serverSelected; }

private:
    Setup _setup;
    Engine::Subject<::Networking::ServerInfoPtr> _serverSelected;
    Engine::CompositeDisposable _rows;
};

} // namespace Mobile::UI
