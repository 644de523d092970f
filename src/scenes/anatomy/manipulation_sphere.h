#pragma once

#include "engine/scene/node.h"

class DisassembleSpherePoolHandler;

namespace Scenes {

/// The pool of the spheres by which detail parts are unfolded, on a new node under `parent`.
DisassembleSpherePoolHandler& AddSpherePool(Engine::Node& parent);

} // namespace Scenes
