#pragma once

#include "engine/scene/node.h"
#include "foundation/lifetime/disposable_behaviour.h"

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

/// The body of a figure that has only one, which follows a tracked head as a member's body does, at a leisurely rate
/// and quickly once the head has turned far from it; it has no heads to switch, no name tag and no set-up. It decides
/// between the two rates each time the head's rotation changes. The two kinds below are alike.
class SingleBodyFollower : public DisposableBehaviour {
public:
    struct Setup {
        Engine::Ref<Engine::Node> transformToFollow, bodyTransform;
        /// Per second, as a share of the way; a tenth of it while the head stays within the limits.
        float speed = 0.1f;
        int yawLimit = 30, pitchLimit = 20, rollLimit = 25;
    };
    explicit SingleBodyFollower(Setup setup) : _setup(std::move(setup)) {}

    const Engine::Ref<Engine::Node>& BodyTransform() const { return _setup.bodyTransform; }
    bool IsAnimating() const { return _animate; }

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;

    Setup _setup;
    bool _animate = false;
};

/// A figure of one body made before the figures of parts.
class LegacyAvatarBodyBehaviour final : public SingleBodyFollower {
public:
    using SingleBodyFollower::SingleBodyFollower;
};

/// A figure of one body made of the user's own parts, such as the one in the avatar creator's looking-glass.
class CustomAvatarBodyBehaviour final : public SingleBodyFollower {
public:
    using SingleBodyFollower::SingleBodyFollower;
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
