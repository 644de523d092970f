#pragma once

#include "engine/net/behaviour.h"
#include "engine/net/synced.h"
#include "rooms/wire/room_messages.h"

namespace Networking {

/// On every member's player object in a room of phones and tablets: the member's name and role, which the server sets
/// and every member reads. A phone shows no figure of the others; the room's lists of users read their names here.
class MobileNetworkPlayerHandler final : public Engine::Net::Behaviour {
public:
    /// The teacher's is the localised "labelteacher", whatever its name holds.
    std::string Name() const;
    const std::optional<std::string>& RawName() const { return _name.Value(); }
    SelectedRole Role() const { return _role.Value(); }
    bool IsTeacher() const { return Role() == SelectedRole::Teacher; }

    // For the server.
    void SetName(std::optional<std::string> name) { _name.Set(std::move(name)); }
    void SetRole(SelectedRole role) { _role.Set(role); }

private:
    Engine::Net::Synced<std::optional<std::string>> _name{*this};
    Engine::Net::Synced<SelectedRole> _role{*this, {}, SelectedRole::Student};
};

} // namespace Networking
