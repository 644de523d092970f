#pragma once

#include "foundation/application/scene_singleton_references.h"

namespace Scenes {

/// Creates the node that outlives the scenes, unless it is there: the locators, the settings, the translations with the
/// texts of the current content, and the managers that later folders keep on it. Call it before a scene is built, since
/// builders read the settings and the texts.
Engine::Node& EnsureApplicationNode();

/// What every headset scene starts with: its music and effects, its pause, and the holder in which it then names its
/// managers.
SceneSingletonReferences::Setup& AddSceneServices(Engine::Scene& scene);

} // namespace Scenes
