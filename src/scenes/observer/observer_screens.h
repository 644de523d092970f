#pragma once

#include "engine/scene/scene.h"

namespace Scenes {

inline constexpr const char* ObserverSceneName = "Observer";

/// Where an observer starts, and comes back to when a room ends: a flat list of the rooms on the internet.
void BuildObserverScene(Engine::Scene& scene);
/// The observer's flat screen in the room: what the teacher presents, and a key that leaves.
void AddObserverScreen(Engine::Scene& scene);

} // namespace Scenes
