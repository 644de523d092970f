#pragma once

#include "foundation/application/scene_singleton_references.h"

namespace Tutorial {
class TutorialManager;
}

namespace Scenes {

/// Where the tutorial ends: where the start menu is read from.
inline const Engine::Pose TutorialEnd{{0, 0, 2}, Engine::Euler(0, 180, 0)};

/// The guided tutorial's area, behind the user at the start menu: the manager on its root with the small body, the
/// props, the monitor and the steps beneath it, and its own hand menu, which it names in `references`. It starts
/// hidden; the Tutorial key starts it.
Tutorial::TutorialManager& AddTutorialArea(Engine::Scene& scene, SceneSingletonReferences::Setup& references);

} // namespace Scenes
