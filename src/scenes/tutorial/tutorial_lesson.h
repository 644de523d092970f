#pragma once

#include "engine/scene/node.h"

namespace Tutorial {
class TutorialManager;
}
namespace Views::UI {
class InteractiveMenuButton;
}

namespace Scenes {

/// A short lesson of the tutorial area, on the bones of the forearm: click the radius and the ulna, watch the forearm
/// turn, and step onto a mark. The key on the monitor's last page starts it; its own monitor shows each task's state.
void AddForearmLesson(Engine::Node& area, Tutorial::TutorialManager& manager,
                      Views::UI::InteractiveMenuButton& startKey, Engine::Ref<Engine::Node> lastStep);

} // namespace Scenes
