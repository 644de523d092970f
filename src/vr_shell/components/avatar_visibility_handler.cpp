/*
 * Decides whether a member's avatar is drawn, from two independent states: the room menu's switch
 * and the distance to the viewer's eyes. A change in either ends in `ShowFigure`, which combines
 * them.
 */
#include "vr_shell/components/avatar_visibility_handler.h"

#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "vr_input/network/network_controller.h"
#include "vr_shell/main_menu/room_menu.h"

using namespace Engine;

void AvatarVisibilityHandler::OnFirstFrame() {
    // Without a room menu nothing is watched, and `_shown` keeps its initial true.
    const auto room = Find<Presenters::IRoomMenu>();
    if (!room) return;
    Watch(*room.As<Component>(), [room] {
        return room->AvatarEnabled();
    }).Subscribe([this](bool shown) {
          SetAvatarShown(shown);
      }).AddTo(Disposable());
}

void AvatarVisibilityHandler::OnLateFrame() {
    if (!_setup.head || (_setup.member && _setup.member->IsLocalPlayer())) return;
    const Ref<Camera> eyes = Camera::Main();
    // Without a main camera the figure counts as far away. A head at 0.4 is hidden, one at exactly
    // 0.5 is drawn.
    const bool atEyes = eyes && glm::distance(eyes->GetNode().Position(), _setup.head->Position()) < NearestFigure;
    // Stores the new state and redraws only when it differs from the last frame's.
    if (std::exchange(_atEyes, atEyes) != atEyes) ShowFigure();
}

void AvatarVisibilityHandler::SetAvatarShown(bool shown) {
    // A member without a known role is nobody's student.
    if (!_setup.member || _setup.member->IsLocalPlayer() || !_setup.member->IsStudent()) return;
    _shown = shown;
    if (_setup.avatar) _setup.avatar->SetActive(shown);
    for (const Ref<Component>& synchroniser : _setup.poseSynchronisers)
        if (synchroniser) synchroniser->SetEnabled(shown);
    ShowFigure();
}

void AvatarVisibilityHandler::ShowFigure() const {
    // The eyes' pose still comes while the figure is away, so that it is back as soon as it steps aside.
    if (_setup.avatarBody) _setup.avatarBody->SetActive(_shown && !_atEyes);
    // The head and the hands follow the distance alone; inactive hands are included, so that they
    // are right when shown again.
    if (_setup.headFigure) _setup.headFigure->SetActive(!_atEyes);
    if (_setup.avatar)
        for (const auto& hand : _setup.avatar->GetAllInChildren<NetworkController>(Inactive::Include))
            hand->SetModelShown(!_atEyes);
}
