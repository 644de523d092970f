#pragma once

#include "rooms/connection/room_players.h"

#include <string>

namespace Networking {

/// The players of a room of phones and tablets: a name and a role each, and no figure. Such a room has no observers.
class MobileRoomPlayers final : public IRoomPlayers {
public:
    /// The network manager's template; with an empty one, members get none.
    explicit MobileRoomPlayers(std::string playerTemplate) : _playerTemplate(std::move(playerTemplate)) {}

    Engine::Ref<Engine::Node> Create(Engine::Net::Manager& network, const CreatePlayerMessage& message,
                                     SelectedRole role) override;

private:
    std::string _playerTemplate;
};

} // namespace Networking
