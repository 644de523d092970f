#pragma once

#include "engine/engine.h"

namespace Engine::Net {
class Manager;
}

namespace Scenes {

// The names under which the manager knows the two templates.
inline constexpr const char* NetworkPlayerTemplate = "Network player";
inline constexpr const char* NetworkHandTemplate = "Network hand";

/// Creates the network manager, unless it is there, with the address and port of the user's preferences.
Engine::Net::Manager& EnsureNetworkManager();

} // namespace Scenes
