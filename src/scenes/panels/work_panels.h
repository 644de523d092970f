#pragma once

#include "engine/scene/node.h"
#include "foundation/application/managers_fwd.h"

class SceneLoader;

/// The panels that the hand menu opens beside the body.
namespace Scenes {

/// Inactive until the menu shows it. `movesPlayer` says whether choosing a result in ant mode takes the user there.
Engine::Node& AddSearchWindow(Engine::Scene& scene, Presenters::AnatomyPresenter& anatomy,
                              std::function<bool()> movesPlayer);
SceneLoader& AddSaveSlots(Engine::Scene& scene, Presenters::AnatomyPresenter& anatomy);

} // namespace Scenes
