#pragma once

#include "engine/scene/node.h"

namespace Scenes {

inline constexpr const char* MobileSceneName = "Main_AR";

/// The phone and tablet edition's one scene: the body on a plain screen, worked by touch.
void BuildMainArScene(Engine::Scene& scene);

} // namespace Scenes
