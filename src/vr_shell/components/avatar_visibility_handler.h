#pragma once

#include "engine/scene/node.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "rooms/sync/room_rights.h"

/// Hides another student's avatar while the teacher has those switched off. It lives on each player object of a room.
class AvatarVisibilityHandler final : public DisposableBehaviour {
public:
    struct Setup {
        Engine::Ref<Engine::Node> avatar;
        /// The avatar's body, where it moves apart from the rest.
        Engine::Ref<Engine::Node> avatarBody;
        Engine::Ref<IRoomMember> member; ///< Without one, the avatar is always shown.
        /// Of the player, the camera and the body. They rest while the avatar is hidden.
        std::vector<Engine::Ref<Engine::Component>> poseSynchronisers;
    };
    explicit AvatarVisibilityHandler(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFirstFrame() override;
    void SetAvatarShown(bool shown) const;

    Setup _setup;
};
