#pragma once

#include "engine/scene/node.h"
#include "rooms/wire/room_messages.h"

namespace Engine::Net {
class Manager;
}

namespace Networking {

/// What gives a room's members the player objects of one edition. Each edition's scene gives the connection manager its
/// own, for the rooms of its kind; in a room of a kind that has none, members get no player.
class IRoomPlayers {
public:
    virtual ~IRoomPlayers() = default;
    /// The player object, made by `network`, of a member that asked with `message`, in the role that the server gives
    /// it; empty where this edition gives such a member none. The manager brings it into the room.
    virtual Engine::Ref<Engine::Node> Create(Engine::Net::Manager& network, const CreatePlayerMessage& message,
                                             SelectedRole role) = 0;
};

} // namespace Networking
