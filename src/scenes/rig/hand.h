#pragma once

#include "scenes/rig/player_rig.h"

namespace Scenes {

struct PointerLook {
    float cursorSize = 0.012f;
    bool line = false;
    AddRaycastPartial addPartial;
};
/// Makes a node the origin of a pointer, with a "Cursor" below it.
VrRaycast& AddPointer(Engine::Node& origin, const PointerLook& look);

/// The template of a tracked hand: pointer, fingertip, teleport arc, and holders for the model, a tool and the menu.
void BuildHand(Engine::Node& hand, const AddRaycastPartial& addPartial);

} // namespace Scenes
