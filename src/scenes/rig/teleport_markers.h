#pragma once

#include "engine/scene/node.h"

/// The templates of what lies at the end of the teleport arc, flat in the xz plane.
namespace Scenes {

/// A ring to stand in.
void BuildTeleportTarget(Engine::Node& marker);
/// A ring that is struck through.
void BuildTeleportRefusal(Engine::Node& marker);

} // namespace Scenes
