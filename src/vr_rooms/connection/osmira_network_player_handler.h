#pragma once

#include "engine/net/calls.h"
#include "engine/net/synced.h"
#include "engine/scene/node.h"
#include "rooms/wire/room_messages.h"
#include "vr_rooms/avatars/avatar.h"
#include "vr_shell/components/avatar_visibility_handler.h"

namespace Avatars {
class AvatarBodyBehaviour;
class AvatarContainer;
} // namespace Avatars
namespace Engine::Ui {
class Text;
}

namespace Networking {

/// On every headset member's player object: the member's name, role and avatar, which the server sets and every member
/// sees, and shows on the member's figure. The room's other components find the teacher, the students and their names
/// through it.
class OsmiraNetworkPlayerHandler : public Engine::Net::Behaviour, public IRoomMember {
public:
    struct Setup {
        /// The body that follows the head, with the name tag.
        Engine::Ref<Avatars::AvatarBodyBehaviour> avatar;
        /// The member's chosen parts, which the others see.
        Engine::Ref<Avatars::AvatarContainer> avatarContainer;
        Engine::Ref<Engine::Ui::Text> nameTag;
    };
    explicit OsmiraNetworkPlayerHandler(Setup setup = {}) : _setup(std::move(setup)) {}
    /// For a template that makes the figure after the handler.
    void SetFigure(Setup setup) { _setup = std::move(setup); }

    /// The teacher's is the localised "labelteacher", whatever its name holds.
    std::string Name() const override;
    const std::optional<std::string>& RawName() const { return _name.Value(); }
    SelectedRole Role() const { return _role.Value(); }
    bool IsTeacher() const { return Role() == SelectedRole::Teacher; }
    bool IsStudent() const override { return Role() == SelectedRole::Student; }
    bool IsLocalPlayer() const override { return Behaviour::IsLocalPlayer(); }

    const Avatars::Avatar& AvatarVisuals() const { return _avatarVisuals.Value(); }

    // For the server.
    /// Cut to 64 bytes, at the start of a character.
    void SetName(std::optional<std::string> name);
    void SetRole(SelectedRole role) { _role.Set(role); }

    /// Shows or hides the figure, and keeps it so when the player is set up again.
    void SetAvatarActive(bool value);
    /// A teacher has the woman's body, and a student the man's.
    void SetupAvatar(SelectedRole role, std::optional<std::string> name);
    /// The first teacher among the spawned objects, or none.
    static Engine::Ref<OsmiraNetworkPlayerHandler> FindTeacher();

private:
    static constexpr std::string_view WireClass = "Networking.OsmiraNetworkPlayerHandler";

    void OnStartLocalPlayer() override;
    void OnFrame() override;
    void OnSetPlayerName(std::optional<std::string> name);
    void OnSetAvatar(Engine::Net::Connection& sender, const Avatars::Avatar& avatarVisuals);
    void ApplyAvatarVisuals();

    Setup _setup;
    Engine::Net::Synced<std::optional<std::string>> _name{*this};
    Engine::Net::Synced<SelectedRole> _role{*this, {}, SelectedRole::Student};
    Engine::Net::Synced<Avatars::Avatar> _avatarVisuals{*this};
    Engine::Net::Command<std::optional<std::string>> _cmdSetPlayerName{
        *this, {WireClass, "CmdSetPlayerName"}, &OsmiraNetworkPlayerHandler::OnSetPlayerName};
    Engine::Net::Command<Avatars::Avatar> _cmdSetAvatar{
        *this, {WireClass, "CmdSetAvatar"}, &OsmiraNetworkPlayerHandler::OnSetAvatar};

    // What the figure shows already.
    std::optional<std::optional<std::string>> _lastName;
    std::optional<SelectedRole> _lastRole;
    Avatars::Avatar _lastAvatarVisuals;
    /// A record that cannot be shown is said once, until a sound one comes.
    bool _reportedBadAvatar = false;
    bool _avatarActive = true;
};

} // namespace Networking
