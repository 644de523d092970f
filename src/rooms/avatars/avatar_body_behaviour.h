#pragma once

#include "engine/engine.h"

namespace Engine::Ui {
class Text;
}

namespace Avatars {

/// Turns fast following on when the followed rotation strays from the body's by a limit on any axis, in degrees as the
/// Euler angles give them (0 to 360), with no wrap-around.
bool StraysBeyondLimits(Engine::Quat body, Engine::Quat followed, int pitchLimit, int yawLimit, int rollLimit);

/// The body of a member's figure, which follows the member's tracked head at a leisurely rate, and quickly once the
/// head has turned far from it; with the floating name tag. It lives on the player object of a room, whose handler
/// sets it up with the member's name and role. A teacher's figure has the woman's body, anyone else's the man's.
class AvatarBodyBehaviour final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Node> manHead, womanHead, manBodyTransform, womanBodyTransform;
        Engine::Ref<Engine::Node> transformToFollow;
        /// The node of the name tag, which moves and hides, and its text.
        Engine::Ref<Engine::Node> nameTag;
        Engine::Ref<Engine::Ui::Text> nameTagText;
        /// The anchors of the figure's parts, which go with the head and the body in use as the name tag does.
        std::vector<Engine::Ref<Engine::Node>> headCargo, bodyCargo;
        /// Per second, as a share of the way; a tenth of it while the head stays within the limits.
        float speed = 0.1f;
        bool setupAsWoman = false;
        int yawLimit = 30, pitchLimit = 20, rollLimit = 25;
    };
    explicit AvatarBodyBehaviour(Setup setup) : _setup(std::move(setup)) {}

    /// An absent name leaves the tag alone; an empty one is a name.
    void SetupAvatar(bool woman, std::optional<std::string> aName);
    /// Hiding takes the name tag too, and showing does not bring it back.
    void SetAvatarsActive(bool value);
    const Engine::Ref<Engine::Node>& BodyTransform() const {
        return _womanAvatar ? _setup.womanBodyTransform : _setup.manBodyTransform;
    }
    bool IsAnimating() const { return _animate; }

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;

    Setup _setup;
    bool _animate = false;
    Engine::Quat _lastRotation{0, 0, 0, 0};
    bool _womanAvatar = false;
    bool _setupCompleted = false;
};

/// Turns a figure as the looking-glass image of the user's head: the figure faces the user and turns the other way.
class AvatarMirrorHandler final : public Engine::Component {
public:
    struct Setup {
        /// The main player's camera unless set.
        Engine::Ref<Engine::Node> transformToMirror;
        Engine::Ref<Engine::Node> mirrorTransform;
    };
    explicit AvatarMirrorHandler(Setup setup) : _setup(std::move(setup)) {}

    void MirrorRotation(Engine::Quat rotation);

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;

    Setup _setup;
    std::optional<Engine::Quat> _last;
};

} // namespace Avatars
