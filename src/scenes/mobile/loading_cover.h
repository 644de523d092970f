#pragma once

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/scene/scene.h"

namespace Mobile {
class UISpawnerController;
}

namespace Scenes {

/// The phone's and tablet's "Loading screen" over the whole screen until the interface and the body are ready: our
/// emblem and name, the systems' icons under them, and the word that it is loading, on a dark ground. Every part is
/// painted in its own colours and starts clear, since the cover comes by tweening each to opaque white.
void AddLoadingScreen(Engine::Scene& scene, Mobile::UISpawnerController& spawner,
                      Modules::NetworkModuleProviderFactory& factory);

} // namespace Scenes
