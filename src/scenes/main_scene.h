#pragma once

#include "engine/scene/node.h"

namespace Scenes {

inline constexpr const char* MainSceneName = "Main 1";
/// Where the user starts: two metres before the body, facing it.
inline const Engine::Pose MainSceneStart{{0, 0, 2}, Engine::Euler(0, 180, 0)};

/// The scene in which the body is studied.
void BuildMainScene(Engine::Scene& scene);

} // namespace Scenes
