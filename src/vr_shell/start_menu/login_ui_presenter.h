#pragma once

#include "engine/reactive/subject.h"
#include "engine/tasks/waits.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "rooms/matchmaking/room_lobby.h"
#include "vr_shell/start_menu/start_menu_wiring.h"

namespace Presenters {

/// The start menu: a stack of panels from which the user begins to study, alone or in a room, changes the settings or
/// watches the credits. It also shows the chosen environment. The start scene has one, on a node that stays active.
class LoginUiPresenter final : public DisposableBehaviour {
public:
    using Setup = StartMenuWiring;
    explicit LoginUiPresenter(Setup setup = {}) : _setup(std::move(setup)) {}

    /// For the scene's builder, which fills it in before the first frame.
    Setup& Wiring() { return _setup; }

    /// The main panel and the decoration.
    void SetUiVisible(bool visible);
    void AddPanelToStack(const Engine::Ref<Engine::Node>& panel);
    /// The main panel always stays.
    void RemovePanelFromStack();

    Networking::ServerType ServerType() const;
    // Either cancels whichever of the two is under way.
    void OnCreateRoomClicked() { CreateRoom(); }
    void MatchmakingUiOnServerSelected(ListedRoom room) { JoinRoom(std::move(room)); }
    void AddMatchmakingListeners();
    void RemoveMatchmakingListeners() { _matchmakingListeners.Clear(); }

    Engine::Task<> LoadLastScene();
    void CheckAndAddDefaultAvatarValue() const;
    /// Neither empty nor the name that a room gives its host.
    static bool IsNameValid(std::string_view name);

private:
    void OnFirstFrame() override;
    void OnDispose() override;

    void OnClick(const Setup::Button& button, std::function<void()> action);
    /// Fades the view out, and is over when that is, or at once without a player.
    static Engine::Wait FadeOut();
    static void FadeIn();

    void BindPanels();
    void BindTutorial();
    void RunTutorial();
    void BindAvatar();
    /// Does `then` at once for a user who has a name of their own, and otherwise once they have confirmed one on the
    /// avatar panel, which it opens for that.
    void WithOwnName(std::function<void()> then);
    Engine::Task<> StartSingleUser();

    // In login_ui_presenter_settings.cpp.
    void BindSettings();
    void BindVolume(const Engine::Ref<Views::UI::InteractiveScroller>& slider, Engine::ReactiveProperty<float>& volume,
                    const char* key, Engine::Seconds throttle, void (*apply)(float));
    void CycleLanguage();
    void CycleMovement();
    Engine::Task<> CycleEnvironment();
    void ShowSettings() const;

    // In login_ui_presenter_rooms.cpp.
    void BindRooms();
    void OpenJoinPanel();
    /// Both matchmakers' lists joined: absent only when one could not list and neither lists a room.
    RoomList JoinedRooms() const;
    RoomRequest RequestedRoom() const;
    Engine::CancellationToken BeginRoomOperation();
    Engine::Task<> CreateRoom();
    Engine::Task<> JoinRoom(ListedRoom room);
    Engine::Task<> TellRoomEnd(RoomFailure end);

    Setup _setup;
    std::vector<Engine::Ref<Engine::Node>> _panelsStack;
    bool _leaving = false;
    Engine::SerialDisposable _tutorialRun;
    Engine::CompositeDisposable _matchmakingListeners;
    /// The last list of each matchmaker that the join panel polls.
    std::map<Networking::ServerType, RoomList> _listedRooms;
    Engine::CancellationSource _roomOperation;
    /// What waits for the user's first name.
    std::function<void()> _afterName;
};

} // namespace Presenters
