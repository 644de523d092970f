/*
 * Builds pointers and the template of a tracked hand. BuildHand hangs the holders, ray, fingertip
 * and arc below one "Controller" node and hands them all to a ControllerContainer on the hand
 * itself. AddPointer also serves the player's gaze, which has no line.
 */
#include "scenes/rig/hand.h"

#include "engine/render/line_renderer.h"
#include "engine/render/primitives.h"
#include "scenes/theme.h"
#include "vr_input/controllers/controller_container.h"
#include "vr_input/pointer/vr_menu.h"
#include "vr_input/pointer/vr_raycast.h"
#include "vr_input/pointer/vr_touch.h"
#include "vr_input/teleport/parabolic_pointer.h"
#include "vr_input/xr/stabilizr.h"

using namespace Engine;

namespace Scenes {
namespace {

/// It feels a little further than it is drawn, so that what it seems to touch, it does.
constexpr float TouchRadius = 0.015f, TipRadius = 0.007f;

// The collider and VrTouch share one node, and the drawn ball is a child of it. With radii of 15
// and 7 mm, a touch begins 8 mm before the ball arrives. As a trigger, the collider notices things
// without pushing them.
VrTouch& AddFingertip(Node& origin) {
    Node& volume = origin.AddChild("Touch");
    volume.Add<SphereCollider>({.radius = TouchRadius, .trigger = true});
    auto& tip =
        volume.AddChild("Tip").Add<MeshRenderer>(Primitives::Sphere(TipRadius, 16), Material::Lit(Theme::Accent));
    return volume.Add<VrTouch>({.touchMesh = tip});
}

Teleport::ParabolicPointer& AddTeleportArc(Node& node) {
    auto& line = node.Add<LineRenderer>({.worldSpace = true, .startColor = Colors::White.WithAlpha(0.7f)});
    return node.Add<Teleport::ParabolicPointer>({.lineRenderer = line});
}

} // namespace

VrRaycast& AddPointer(Node& origin, const PointerLook& look) {
    Node& cursor = origin.AddChild("Cursor").SetLocalScale(look.cursorSize);
    // The ball is one unit across, so the cursor's scale is its diameter: 0.012 gives 12 mm.
    cursor.Add<MeshRenderer>(Primitives::Sphere(0.5f, 12), Material::Unlit(Theme::Accent));
    // Stays empty when no line is asked for, so users of the pointer must allow for a missing
    // line.
    Ref<LineRenderer> line;
    if (look.line)
        line = origin.Add<LineRenderer>(
            {.startColor = Colors::White.WithAlpha(0.6f), .endColor = Colors::White.WithAlpha(0.3f)});
    auto& pointer = origin.Add<VrRaycast>({.rayCastOrigin = origin, .cursor = cursor, .lineRenderer = line});
    // The factory takes the finished pointer, so this has to come last. An empty factory leaves
    // the pointer without a partial.
    if (look.addPartial) pointer.SetPartial(look.addPartial(pointer));
    return pointer;
}

void BuildHand(Node& hand, const AddRaycastPartial& addPartial) {
    Node& controller = hand.AddChild("Controller");
    // What the hand carries hangs below this node and not directly on the hand, so it follows
    // whatever pose this node is given. The aim point lies 2 m ahead.
    controller.Add<Stabilizr::Stabilizr>(
        {.neighbor = hand, .stabilizationPoint = controller.AddChild("Aim").SetLocalPosition({0, 0, 2})});
    // Made beforehand, because the container and VrMenu must both get this same node.
    Node& menu = controller.AddChild("Radial menu anchor");
    Node& touchOrigin = controller.AddChild("Touch origin");
    VrRaycast& pointer = AddPointer(controller.AddChild("Ray"), {.line = true, .addPartial = addPartial});

    // The fields are evaluated in their written order, so VrMenu is already on the hand when the
    // container is added.
    hand.Add<ControllerContainer>({
        .model = controller.AddChild("Model"),
        .controller = controller,
        .tool = controller.AddChild("Tool"),
        .raycastOrigin = pointer.GetNode(),
        .touchOrigin = touchOrigin,
        .radialMenu = menu,
        .vrRaycast = pointer,
        .vrTouch = AddFingertip(touchOrigin),
        .lineRenderer = pointer.LineRenderer(),
        .parabolicPointer = AddTeleportArc(controller.AddChild("Arc").SetLocalPosition({0, 0, 0.05f})),
        .vrMenu = hand.Add<VrMenu>({.radialMenu = menu}),
    });
}

} // namespace Scenes
