#pragma once

#include "engine/engine.h"
#include "engine/net/calls.h"
#include "engine/net/synced.h"
#include "rooms/wire/room_messages.h"
#include "vr_shell/components/avatar_visibility_handler.h"

namespace Networking {

/// On every headset member's player object: the member's name and role, which the server sets and every member sees.
/// The room's other components find the teacher, the students and their names through it.
///
/// Its state on the wire is the name, the role and then the avatar record, whose place the avatars will fill.
class OsmiraNetworkPlayerHandler : public Engine::Net::Behaviour, public IRoomMember {
public:
    /// The teacher's is the localised "labelteacher", whatever its name holds.
    std::string Name() const;
    const std::optional<std::string>& RawName() const { return _name.Value(); }
    SelectedRole Role() const { return _role.Value(); }
    bool IsTeacher() const { return Role() == SelectedRole::Teacher; }
    bool IsStudent() const override { return Role() == SelectedRole::Student; }
    bool IsLocalPlayer() const override { return Behaviour::IsLocalPlayer(); }

    // For the server.
    void SetName(std::optional<std::string> name) { _name.Set(std::move(name)); }
    void SetRole(SelectedRole role) { _role.Set(role); }

    /// The first teacher among the spawned objects, or none.
    static Engine::Ref<OsmiraNetworkPlayerHandler> FindTeacher();

    /// Fires on every member when the teacher's own player starts here: where the teacher's device turns on what only
    /// it shares, such as where it looks and what it presents.
    static Engine::Observable<Engine::Ref<OsmiraNetworkPlayerHandler>> LocalTeacherStarted();

private:
    static constexpr std::string_view WireClass = "Networking.OsmiraNetworkPlayerHandler";

    void OnStartLocalPlayer() override;
    void OnSetPlayerName(std::optional<std::string> name);

    Engine::Net::Synced<std::optional<std::string>> _name{*this};
    Engine::Net::Synced<SelectedRole> _role{*this, {}, SelectedRole::Student};
    Engine::Net::Command<std::optional<std::string>> _cmdSetPlayerName{
        *this, {WireClass, "CmdSetPlayerName"}, &OsmiraNetworkPlayerHandler::OnSetPlayerName};
};

} // namespace Networking
