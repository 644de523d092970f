#pragma once

#include "rooms/matchmaking/matchmaking_ui.h"

namespace Engine::Ui {
class Button;
class InputField;
class RectTransform;
class Text;
} // namespace Engine::Ui

namespace Mobile::UI {

/// The phone's and tablet's way into rooms: a main panel, a panel that names and creates a room on the internet, and
/// the list of such rooms of phones and tablets, where a pick joins it. The room manager hosts and connects; this
/// shows its progress and its failures in the modal panel, and gives up on an attempt after a time, leaving no room
/// behind. It also keeps its panels at the left in landscape and centred in portrait. The room screens of the
/// interface carry it.
class MobileMultiplayerUi final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<::Networking::Matchmaking::MatchmakingUi> matchmakingUi;
        Engine::Ref<Engine::Ui::InputField> roomNameText;
        /// The user's name, on the create and on the join screen: the others see it. Either may be missing.
        Engine::Ref<Engine::Ui::InputField> createPlayerNameText, joinPlayerNameText;
        Engine::Ref<Engine::Node> createRoomPanel, joinRoomPanel;
        /// The first three may be missing.
        Engine::Ref<Engine::Ui::Button> openJoinRoomButton, launchVrButton, openCreateRoomButton, backButton,
            createServerButton;
        /// Placed by the orientation; both may be missing.
        Engine::Ref<Engine::Ui::RectTransform> matchMakerPanel, gamePanel;
        /// Stamped on created rooms, and required of listed ones.
        std::string domainId = "osmira";
        std::uint8_t maxConnections = 10;
        /// For creating or joining a room.
        Engine::Seconds timeout{15};
        std::string launchScene = "Main_AR";
    };
    explicit MobileMultiplayerUi(Setup setup) : _setup(std::move(setup)) {}

    /// "Room" for a blank name.
    Engine::Task<> CreateServer(std::string roomName);
    Engine::Task<> JoinServer(::Networking::ServerInfoPtr room);
    /// The description of a room that this creates.
    ::Networking::ServerInfo RoomOf(std::string roomName) const;

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Layout(bool horizontal);
    void ShowFailure(const std::string& textId = "Start_ConnectionFailed");
    /// Keeps the name that the screen's field holds, and says so and is false if it holds none.
    bool TakePlayerName(const Engine::Ref<Engine::Ui::InputField>& field);
    /// Cancels both kinds of attempt, and starts one that ends after the time-out.
    Engine::CancellationToken NewAttempt(Engine::CancellationSource& kind);

    Setup _setup;
    Engine::CompositeDisposable _disposable;
    std::optional<bool> _isHorizontal;
    Engine::CancellationSource _createServerCancellationTokenSource, _joinServerCancellationTokenSource;
    /// Of either kind, so that an attempt knows whether a newer one followed it.
    std::uint64_t _attempts = 0;
};

} // namespace Mobile::UI
