#pragma once

#include "engine/scene/node.h"

namespace Scenes {

/// Lets the user carry `root` by the plate of `panel`, a `Kit::Panel` directly under it. Where it is put is the user's
/// own affair: no room, save or undo hears of it.
void MakeGrabbable(Engine::Node& root, Engine::Node& panel);

} // namespace Scenes
