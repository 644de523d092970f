#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "mobile_ui/presenters/mobile_ui_binding.h"

namespace Mobile::Presenters {

/// Which room screen to open once the interface is there, as the hub asks before it loads the edition's scene.
struct RoomScreenRequest {
    enum class Screen { None, Create, Join } screen = Screen::None;
};

/// The presenter's part in rooms: the keys that open the room screens and leave a room, the users panel and the
/// microphone's toggle that exist only in a room, and the three layouts (alone, hosting, and a student's, who only
/// watches) that follow the room manager's state. It sits on the interface's root beside the presenter; a reference
/// that the template leaves empty leaves out what it would do.
class RoomControlsBinding final : public Engine::Component, public IMobileUiBinding {
public:
    static constexpr Engine::Seconds StudentLayoutDelay{0.1};
    static constexpr std::chrono::milliseconds UsersRefresh{1000};
    static constexpr Engine::Vec2 StudentBottomPanelOnPos{0, 20}, NormalBottomPanelOnPos{0, 140};

    /// Loaded by the hub key.
    explicit RoomControlsBinding(std::string hubScene = "Hub") : _hubScene(std::move(hubScene)) {}

    void Bind(BindStep step, MobileUiPresenter& presenter) override;

    /// The network is active.
    static bool NetworkingActive();
    /// This device hosts the room, or serves it.
    static bool HasAuthority();

    /// The room manager's state, as its handler: the host's layout once the room runs, a student's once the host's
    /// body is here after joining, and the normal one after leaving.
    void NetworkedStateChanges(int state);
    void SetStudentLayout(bool state);
    /// A student's only after joining, once the host's body is here.
    bool InStudentLayout() const { return _studentLayout; }

private:
    void BindRoomState();
    /// Where its authority puts the key that leaves the room.
    void PlaceDisconnect();
    void BindRoomScreens();
    /// Says why a room cannot be entered now, if it cannot.
    bool RefuseRoomEntry() const;
    void OpenJoinRoom();
    Engine::Task<> WaitForModel();
    void RunStudentSteps();
    void OnNetworkingActive(bool value);

    std::string _hubScene;
    Engine::Ref<MobileUiPresenter> _presenter;
    bool _studentLayout = false;
    Engine::SerialDisposable _modelLoadingDisposable;
    /// Ends the wait of the state handler's run before.
    Engine::CancellationSource _modelWait;
};

} // namespace Mobile::Presenters
