#pragma once

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "foundation/settings/preference_keys.h"

#include <algorithm>
#include <cctype>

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
    /// The name that the user chose for rooms, and otherwise the logged-in user's.
    std::string Name() const {
        std::string chosen = Engine::Prefs().GetString(OsmiraSettings::PreferenceKeys::PlayerName);
        const bool blank = std::ranges::all_of(chosen, [](unsigned char c) { return std::isspace(c); });
        return blank ? _loggedUser.name : chosen;
    }

private:
    UserDto _loggedUser;
};

} // namespace OsmiraUser
