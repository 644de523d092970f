#pragma once

#include "engine/engine.h"

class SliceHandler;

namespace Scenes {

/// The cross-section tool, on a new node under `parent`. Its plane starts upright at `start`, a point in the body, and
/// cuts away what lies towards +z of it, where the user stands.
SliceHandler& AddSliceTool(Node& parent, Vec3 start);

} // namespace Scenes
