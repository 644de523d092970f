#pragma once

#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace OsmiraUser {

struct UserDto {
    std::string name = "player";
};

/// Who the player is, for rooms and quiz results. It lasts for the whole run.
class PlayerIdentity {
public:
    static PlayerIdentity& Instance() { return Engine::Service<PlayerIdentity>(); }

    UserDto& LoggedUser() { return _loggedUser; }
    void SetLoggedIn(UserDto user) { _loggedUser = std::move(user); }

private:
    UserDto _loggedUser;
};

} // namespace OsmiraUser
