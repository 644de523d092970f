#pragma once

#include "engine/scene/node.h"

namespace Engine::Net {
class Manager;
}

namespace Scenes {

// The names under which the manager knows the two templates.
inline constexpr const char* NetworkPlayerTemplate = "Network player";
inline constexpr const char* NetworkHandTemplate = "Network hand";
/// Only programs that share it see each other's rooms on the local network.
inline constexpr std::int64_t DiscoveryHandshake = 0x4f736d6972613031;

/// A member of a room of the application, with its name and role.
inline constexpr const char* RoomPlayerTemplate = "Room player";

/// A world's service: whether this device watches rooms, in place of taking part.
struct ObserverDevice {
    bool on = false;
};

/// A member of a room of phones and tablets, with its name, role and voice.
inline constexpr const char* MobilePlayerTemplate = "Mobile player";

/// An observer of a room, who is not seen.
inline constexpr const char* RoomObserverTemplate = "Room observer";

/// Creates the network manager, unless it is there, with the address and port of the user's preferences; beside it the
/// room's connection manager and the matchmaker of the local network.
Engine::Net::Manager& EnsureNetworkManager();

} // namespace Scenes
