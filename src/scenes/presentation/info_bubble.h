#pragma once

#include "engine/scene/node.h"

namespace Scenes {

/// The template from which `InfoBubleHandler::Instance` makes a scene's bubble. Its keys are "Yes" and "No".
void BuildInfoBubble(Engine::Node& bubble);

} // namespace Scenes
