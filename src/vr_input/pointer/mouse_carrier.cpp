#include "vr_input/pointer/mouse_carrier.h"

#include "vr_input/pointer/vr_raycast.h"

using namespace Engine;

void MouseCarrier::OnLateFrame() {
    Node& node = GetNode();
    const Vec3 direction = _setup.pointer->MouseRaycast()
                               ? node.Parent()->InverseTransformDirection(_setup.pointer->MouseRay().direction)
                               : Direction::Forward;
    // Moving it for nothing would make the renderer and the physics look at everything that it carries.
    if (const Quat rotation = LookRotation(direction); rotation != node.LocalRotation())
        node.SetLocalRotation(rotation);
}
