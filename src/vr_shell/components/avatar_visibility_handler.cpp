#include "vr_shell/components/avatar_visibility_handler.h"

#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"
#include "vr_shell/main_menu/room_menu.h"

using namespace Engine;

void AvatarVisibilityHandler::OnFirstFrame() {
    const auto room = Find<Presenters::IRoomMenu>();
    if (!room) return;
    Watch(*room.As<Component>(), [room] {
        return room->AvatarEnabled();
    }).Subscribe([this](bool shown) {
          SetAvatarShown(shown);
      }).AddTo(Disposable());
}

void AvatarVisibilityHandler::SetAvatarShown(bool shown) const {
    // A member without a known role is nobody's student.
    if (!_setup.member || _setup.member->IsLocalPlayer() || !_setup.member->IsStudent()) return;
    for (const Ref<Node>& part : {_setup.avatar, _setup.avatarBody})
        if (part) part->SetActive(shown);
    for (const Ref<Component>& synchroniser : _setup.poseSynchronisers)
        if (synchroniser) synchroniser->SetEnabled(shown);
}
