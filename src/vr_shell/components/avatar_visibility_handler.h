#pragma once

#include "engine/scene/node.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "rooms/sync/room_rights.h"

/// Hides another student's avatar while the teacher has those switched off, and any other member's figure while it
/// stands at this member's eyes, where it would fill the view and cover the hand menu: so it does when the teacher
/// gathers the class at one place. It lives on each player object of a room.
class AvatarVisibilityHandler final : public DisposableBehaviour {
public:
    /// A figure whose eyes are nearer than this to the viewer's is not drawn.
    static constexpr float NearestFigure = 0.5f;

    struct Setup {
        Engine::Ref<Engine::Node> avatar;
        /// The avatar's body, where it moves apart from the rest.
        Engine::Ref<Engine::Node> avatarBody;
        Engine::Ref<IRoomMember> member; ///< Without one, the avatar is always shown.
        /// Of the player, the camera and the body. They rest while the avatar is hidden.
        std::vector<Engine::Ref<Engine::Component>> poseSynchronisers;
        /// Where the member's eyes are, and the head that is drawn there.
        Engine::Ref<Engine::Node> head, headFigure;
    };
    explicit AvatarVisibilityHandler(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void SetAvatarShown(bool shown);
    void ShowFigure() const;

    Setup _setup;
    /// By the teacher's switch, and whether it stands at the viewer's eyes.
    bool _shown = true, _atEyes = false;
};
