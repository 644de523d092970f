/*
 * Keeps a watching device's view on the teacher. Each frame the local player's object checks its
 * teacher reference; while that is empty it searches again, and on success it aims the follow
 * camera at the teacher's head, hides the teacher's figure and starts the timer that leads to the
 * scene setup. The rig is made once and serves later teachers too.
 */
#include "vr_rooms/connection/network_observer.h"

#include "engine/devices/system_info.h"
#include "engine/net/manager.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "rooms/sync/room_voice_handler.h"
#include "vr_input/network/network_player_handler.h"
#include "vr_input/settings/input_settings.h"
#include "vr_rooms/connection/osmira_network_player_handler.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"
#include "vr_ui/widgets/motion/follow_camera.h"

using namespace Engine;

namespace Networking {

Ref<OsmiraNetworkPlayerHandler> NetworkObserver::GetTeacher() {
    return OsmiraNetworkPlayerHandler::FindTeacher();
}

void NetworkObserver::OnFrame() {
    if (!IsLocalPlayer()) return;
    if (!_teacher) {
        TryInitTeacher();
        // With no head to follow, the camera stops following until the next teacher switches it on
        // again.
        if (!_teacher && _followCamera) _followCamera->SetEnabled(false);
    }
}

void NetworkObserver::TryInitTeacher() {
    _teacher = GetTeacher();
    if (!_teacher) return;
    Node& teacher = _teacher->GetNode();
    if (const auto head = teacher.Get<Presenters::NetworkPlayerHandler>()) {
        // A later teacher finds the rig in place, so only the target changes.
        if (!_playerHandler) {
            Node& rig = GetNode().Instantiate("Observer", InputSettings::Instance().PlayerTemplate());
            _playerHandler = rig.Get<Presenters::OsmiraPlayerHandler>();
            if (_playerHandler && _playerHandler->PlayerCamera())
                _followCamera =
                    _playerHandler->PlayerCamera()->GetNode().Add<FollowCamera>({.speed = _setup.followSpeed});
        }
        if (_followCamera) {
            _followCamera->SetTransformToFollow(head->CameraTarget());
            _followCamera->SetEnabled(true);
            if (_setup.voiceHandler) _setup.voiceHandler->SetPositionalSceneObjectOverride(head->CameraTarget());
        }
    }
    _teacher->SetAvatarActive(false);
    // Assigning to the serial disposable drops a timer still pending from an earlier teacher, so
    // the setup runs for the latest one.
    _setupLater = Timer(_setup.setupDelay).Subscribe([this] { SetupScene(); });
}

void NetworkObserver::SetupScene() {
    if (const auto menu = Presenters::UiPresenter::Instance()) menu->ReactiveUiModel().LabelsDisabled().SetValue(true);
    if (const auto handMenu = HandMenuHandler::Instance()) handMenu->HideMenu();
    // Nobody touches a screen that only watches.
    Service<SystemInfo>().SetScreenSleep(ScreenSleep::Never);
}

} // namespace Networking
