#pragma once

#include "rooms/connection/room_players.h"

#include <string>

namespace Networking {

/// The headset's room players: an observer's, for a device that only watches, and everyone else's rig and avatar.
class HeadsetRoomPlayers final : public IRoomPlayers {
public:
    struct Setup {
        /// Names of the network manager's templates; with an empty one, such members get none.
        std::string playerTemplate, observerTemplate;
    };
    explicit HeadsetRoomPlayers(Setup setup) : _setup(std::move(setup)) {}

    Engine::Ref<Engine::Node> Create(Engine::Net::Manager& network, const CreatePlayerMessage& message,
                                     SelectedRole role) override;

private:
    Setup _setup;
};

} // namespace Networking
