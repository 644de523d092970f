#pragma once

#include "engine/scene/node.h"

namespace Scenes {

/// The skull of the present content, much enlarged, turning slowly over a plinth. `place` is its middle, and stands at
/// eye level. It is only for looking at, and comes as soon as it has been read.
void AddShowpiece(Engine::Node& place);

} // namespace Scenes
