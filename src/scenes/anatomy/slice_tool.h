#pragma once

#include "engine/scene/node.h"

class SliceHandler;
namespace Views {
class GrabableItemBehaviour;
}

namespace Scenes {

/// Clears the head, when centred on the chest.
inline constexpr float SliceFrameSide = 1.1f;
/// Makes `plane` a square frame in its xz plane that can be carried, as the scans' planes are. Only the frame catches
/// rays, so that the cut inside it can be pointed at.
Views::GrabableItemBehaviour& MakeSliceFrame(Engine::Node& plane, std::uint32_t id = 0);

/// The cross-section tool, on a new node under `parent`. Its plane starts upright at `start`, a point in the body, and
/// cuts away what lies towards +z of it, where the user stands.
SliceHandler& AddSliceTool(Engine::Node& parent, Engine::Vec3 start);

} // namespace Scenes
