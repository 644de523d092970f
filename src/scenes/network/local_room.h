#pragma once

namespace Engine {
class World;
}

namespace Scenes {

inline constexpr const char* OfflineSceneName = "Offline";
inline constexpr const char* LocalRoomSceneName = "Local room";

/// Two scenes for trying a room out, which need no content. In the first a member opens or joins a room, and comes back
/// when that ends; in the second the members stand around a table and share the things on it.
void RegisterLocalRoomScenes(Engine::World& world);

} // namespace Scenes
