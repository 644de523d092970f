#pragma once

#include "engine/scene/node.h"

namespace Views::UI {
class SystemsPanel;
}

namespace Scenes {

/// The hand menu's grid of systems: an entry for each, named after its `SystemType`, with the small keys "Plus",
/// "Minus", "Fade" and "Glow" beside it.
Views::UI::SystemsPanel& AddSystemsPanel(Engine::Node& parent);

} // namespace Scenes
