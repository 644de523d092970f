#pragma once

#include "engine/scene/scene.h"
#include "foundation/application/scene_singleton_references.h"
#include "vr_shell/info_monitor/infomonitor_handler.h"

namespace Scenes {

/// Adds "Info monitor", which opens by itself, and names it in `references`. In a window it takes the top right corner.
Utils::InfomonitorHandler& AddInfoMonitor(Engine::Scene& scene, SceneSingletonReferences::Setup& references);

} // namespace Scenes
