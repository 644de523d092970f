#pragma once

#include "engine/scene/node.h"

namespace Scenes {

inline constexpr const char* LoginSceneName = "Login";

/// The scene that the program starts in: the start menu, in the chosen environment.
void BuildLoginScene(Engine::Scene& scene);

} // namespace Scenes
