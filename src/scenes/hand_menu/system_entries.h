#pragma once

#include "engine/scene/node.h"

namespace Database {
enum class SystemType : std::int32_t;
}
namespace Views::UI {
class InteractiveSystemUiComponent;
class SystemsPanel;
} // namespace Views::UI

namespace Scenes {

/// The hand menu's grid of systems: an entry for each, named after its `SystemType`, with the small keys "Plus",
/// "Minus", "Fade" and "Glow" beside it.
Views::UI::SystemsPanel& AddSystemsPanel(Engine::Node& parent);
/// One such entry, for a menu of its own such as the tutorial's, in a grid of entries.
Views::UI::InteractiveSystemUiComponent& AddSystemEntry(Engine::Node& grid, Database::SystemType system);

} // namespace Scenes
