#pragma once

#include "engine/scene/node.h"

namespace Scenes {

/// Hangs the radial menu, with undo on its left and redo on its right, under the player's menu holder.
Engine::Node& AddRadialMenu(Engine::Node& holder);

} // namespace Scenes
