#pragma once

#include "engine/scene/world.h"
#include "vr_shell/environments/scene_environments_asset.h"

namespace Scenes {

/// "Operation" and "Andromeda", each with what ant mode needs of it.
void RegisterEnvironmentScenes(Engine::World& world);
/// The list of those scenes, for the menus that load them.
std::shared_ptr<const Utilities::SceneEnvironmentsAsset> SceneEnvironments();

} // namespace Scenes
