#pragma once

#include "engine/scene/node.h"

namespace Scenes {

/// The template of a floating label, which shows through whatever stands before it.
void BuildLabel(Engine::Node& label);
/// The text that names things in ant mode, a little below the middle of the view.
void AddAntManLabel(Engine::Node& camera);

} // namespace Scenes
