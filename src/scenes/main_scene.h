#pragma once

#include "engine/engine.h"

namespace Scenes {

inline constexpr const char* MainSceneName = "Main 1";
/// Where the user starts: two metres before the body, facing it.
inline const Pose MainSceneStart{{0, 0, 2}, Euler(0, 180, 0)};

/// The scene in which the body is studied.
void BuildMainScene(Scene& scene);

} // namespace Scenes
