#pragma once

#include "engine/scene/scene.h"
#include "vr_input/player/player_handler.h"

namespace Scenes {

/// A place to try input out, which needs no content: a floor, a ramp, a wall, things to grab, a wand, and a panel that
/// shows the kit's widgets.
/// U, or B on the right controller, undoes.
void BuildPlaygroundScene(Engine::Scene& scene);

/// The playground's player, for `RigSetup::addPlayerHandler`.
Presenters::PlayerHandler& AddPlaygroundPlayer(Engine::Node& rig, Presenters::PlayerHandler::Setup setup);

} // namespace Scenes
