/*
 * Resolves the parts of a hand that have a fallback: what the setup gives comes first, then what
 * sits on the node of the container that `Reference()` yields.
 */
#include "vr_input/controllers/controller_container.h"

#include "engine/render/line_renderer.h"
#include "vr_input/pointer/vr_raycast.h"
#include "vr_input/pointer/vr_touch.h"
#include "vr_input/teleport/parabolic_pointer.h"

using namespace Engine;

Ref<Node> ControllerContainer::TouchObject() const {
    if (Parts().touchObject) return Parts().touchObject;
    // The `::` names the class, which the method hides here. Without a touch volume the result is
    // null.
    const Ref<::VrTouch> touch = VrTouch();
    return touch ? touch->GetNode().Parent() : nullptr;
}

Ref<VrRaycast> ControllerContainer::VrRaycast() const {
    return OrOnNode(Parts().vrRaycast);
}

Ref<VrTouch> ControllerContainer::VrTouch() const {
    return OrOnNode(Parts().vrTouch);
}

Ref<LineRenderer> ControllerContainer::LineRenderer() const {
    return OrOnNode(Parts().lineRenderer);
}

Ref<Teleport::ParabolicPointer> ControllerContainer::ParabolicPointer() const {
    return OrOnNode(Parts().parabolicPointer);
}
