/*
 * Builds from primitives what the tutorial's steps act out with, and returns references to it in
 * one DemoProps. AddDemoProps hangs the mouse and the hand controllers under a single scaled
 * holder, and the cursor, the ray, the figure and the key that leads back under the area itself.
 * Each controller's builder fills an AnimationControllerContainer in a fixed order: its pieces,
 * then the trigger's poses, then the fly animation, which reads the stick, pad or wheel already
 * stored there. Moving, playing and showing the parts is left to whoever receives the references.
 */
#include "scenes/tutorial/tutorial_demo_controllers.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "scenes/kit/kit.h"
#include "vr_shell/mapping/desk_keys.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Scenes {
namespace {

using Tutorial::AnimationControllerContainer;
using Type = Tutorial::TaskSystem::TutorialTasks::SupportedTutorialControllers;
using Tutorial::TaskSystem::TutorialTasks::OtherSceneObject;

constexpr Color Shell = Color::Hex(0xe9edf2), Control = Color::Hex(0x4a5668), Key = Color::Hex(0x2e3744);
/// Beside the monitor, at the height of the hands, twice life size so that its buttons read from where the user
/// stands.
constexpr Vec3 HolderPosition{0.3f, 1.2f, 1.0f};
constexpr float DemoScale = 2;

// Returns the renderer, which is what the containers keep; the node is reached through GetNode().
// No collider is added, so a piece takes no clicks.
Renderer& AddPiece(Node& parent, std::string name, const std::shared_ptr<Mesh>& mesh, Color color, Vec3 at,
                   Vec3 degrees = {}) {
    Node& node = parent.AddChild(std::move(name)).SetLocalPosition(at).SetLocalEulerAngles(degrees);
    return node.Add<MeshRenderer>(mesh, Material::Lit(color));
}

/// A key of the keyboard with its letter on top.
Renderer& AddKeyCap(Node& parent, const std::string& letter, Vec3 at) {
    Renderer& cap =
        AddPiece(parent, "Key " + letter, Primitives::RoundedBox({0.026f, 0.012f, 0.026f}, 0.003f), Key, at);
    Node& face = Kit::Surface(cap.GetNode(), "Letter", {40, 40}, 0.0005f);
    // The cap is 12 mm high about its centre, so its top is at 6 mm; the letter lies half a
    // millimetre above it, to keep the two surfaces from flickering into each other.
    face.SetLocalPosition({0, 0.0065f, 0}).SetLocalEulerAngles({90, 0, 0});
    Kit::Caption(face, "Caption", Kit::Literal(letter),
                 {.fontSize = 30, .align = Align::Center, .bold = true, .size = {40, 40}});
    return cap;
}

/// The two poses of a trigger, as children of the controller at the trigger's place.
void AddTriggerPoses(Node& controller, AnimationControllerContainer& demo, Vec3 at, float pull, float travel) {
    // Both nodes are empty and only mark a pose. The first has half of the travel and half of the
    // angle: for a hand controller's -28 degrees and 6 mm, that is -14 degrees and 3 mm back.
    demo.slightlyPressedTrigger = controller.AddChild("Trigger pulled a little")
                                      .SetLocalPosition(at + Vec3(0, 0, -travel / 2))
                                      .SetLocalEulerAngles({pull / 2, 0, 0});
    demo.completelyPressedTrigger = controller.AddChild("Trigger pulled")
                                        .SetLocalPosition(at + Vec3(0, 0, -travel))
                                        .SetLocalEulerAngles({pull, 0, 0});
}

/// What ant mode's demonstration plays: the thumb pushes the stick forward, or presses the pad or the wheel, holds it,
/// and lets go, over and over. It waits, switched off, until the step plays it.
void AddFlyAnimation(const AnimationControllerContainer& demo, bool stick) {
    // Needs teleportMesh to be set and already in place, since the part's present pose becomes the
    // rest pose that the clip returns to.
    Node& part = demo.teleportMesh->GetNode();
    // In seconds: pushed by 0.3, held until 1.1, back by 1.4 and at rest until 1.8. The last time
    // equals the clip's length, and the first and last values are the same, so that the loop
    // restarts without a jump.
    AnimationTrack track{.times = {0, 0.3f, 1.1f, 1.4f, 1.8f}};
    Vec4 rest, pushed;
    if (stick) {
        track.property = AnimationTrack::Property::Rotation;
        const Quat from = part.LocalRotation(), to = from * glm::angleAxis(glm::radians(25.f), Vec3(1, 0, 0));
        rest = {from.x, from.y, from.z, from.w};
        pushed = {to.x, to.y, to.z, to.w};
    } else {
        rest = Vec4(part.LocalPosition(), 0);
        // 2.5 mm down in the controller's space, whatever way the part itself is turned: the
        // mouse's wheel lies on its side and still sinks straight in. The holder's scale makes it
        // 5 mm.
        pushed = rest - Vec4(0, 0.0025f, 0, 0);
    }
    track.values = {rest, pushed, pushed, rest, rest};
    const auto fly =
        std::make_shared<AnimationClip>(AnimationClip{.name = "Fly", .length = 1.8s, .tracks = {track}, .loops = true});
    demo.controllerSceneObject->Add<Animator>({.targets = {part}, .states = {{"Fly", fly}}}).SetEnabled(false);
}

// The mouse fills the same fields as a hand controller: its left button is the trigger, the right
// one the grip and the wheel the part for teleporting.
AnimationControllerContainer AddMouse(Node& holder) {
    AnimationControllerContainer demo;
    Node& mouse = *(demo.controllerSceneObject = holder.AddChild("Mouse"));
    AddPiece(mouse, "Body", Primitives::RoundedBox({0.064f, 0.032f, 0.105f}, 0.014f), Shell, {});
    const Vec3 left{-0.016f, 0.018f, 0.028f};
    demo.triggerMesh =
        AddPiece(mouse, "Left button", Primitives::RoundedBox({0.028f, 0.006f, 0.045f}, 0.003f), Control, left);
    demo.gripMesh = AddPiece(mouse, "Right button", Primitives::RoundedBox({0.028f, 0.006f, 0.045f}, 0.003f), Control,
                             {0.016f, 0.018f, 0.028f});
    demo.teleportMesh =
        AddPiece(mouse, "Wheel", Primitives::Cylinder(0.007f, 0.006f, 16), Key, {0, 0.022f, 0.03f}, {0, 0, 90});
    // The keys that the program binds at a desk, and that the tutorial teaches.
    namespace Keys = Presenters::DeskKeys;
    demo.menuMesh = AddKeyCap(mouse, std::string(Keys::Menu.label), {-0.1f, -0.01f, 0.045f});
    demo.undoMesh = AddKeyCap(mouse, std::string(Keys::Undo.label), {-0.13f, -0.01f, 0.015f});
    demo.redoMesh = AddKeyCap(mouse, std::string(Keys::Redo.label), {-0.1f, -0.01f, 0.015f});
    // This cap is kept in no field, so it can't be reached through the container as the other
    // three can.
    AddKeyCap(mouse, std::string(Keys::ReturnAll.label), {-0.13f, -0.01f, 0.045f});
    AddTriggerPoses(mouse, demo, left, 6, 0);
    AddFlyAnimation(demo, false);
    return demo;
}

enum class Kind { Wand, Motion, Touch, Index };

/// A hand controller that points along +z: a wand or a motion controller has a pad, with undo and redo on its
/// halves; a touch controller a stick and two buttons; and one of the kind of the index controller a stick, two
/// buttons, the upper of which stands for the menu button on the left, and a pad behind them.
AnimationControllerContainer AddHandController(Node& holder, std::string name, Kind kind, float side) {
    AnimationControllerContainer demo;
    Node& controller = *(demo.controllerSceneObject = holder.AddChild(std::move(name)));
    AddPiece(controller, "Body", Primitives::Capsule(0.022f, 0.13f, 16), Shell, {}, {90, 0, 0});
    AddPiece(controller, "Handle", Primitives::Capsule(0.018f, 0.1f, 16), Shell, {0, -0.05f, -0.04f}, {25, 0, 0});
    const Vec3 trigger{0, -0.024f, 0.035f};
    demo.triggerMesh =
        AddPiece(controller, "Trigger", Primitives::RoundedBox({0.016f, 0.012f, 0.028f}, 0.004f), Control, trigger);
    // The side is 1 for the right hand and -1 for the left. It mirrors the X of the grip here, and
    // of the stick and buttons below, so that a left grip is at -21 mm.
    demo.gripMesh = AddPiece(controller, "Grip", Primitives::RoundedBox({0.008f, 0.034f, 0.04f}, 0.003f), Control,
                             {0.021f * side, -0.05f, -0.04f}, {25, 0, 0});
    const float top = 0.022f;
    if (kind == Kind::Touch || kind == Kind::Index) {
        const bool index = kind == Kind::Index;
        demo.teleportMesh =
            AddPiece(controller, "Stick", Primitives::Cylinder(0.009f, 0.008f, 16), Key, {-0.006f * side, top, 0.02f});
        // The names follow the hand: a left touch controller gets Y and X, a right one B and A.
        // The index kind gets B and A whatever the side.
        demo.undoMesh = AddPiece(controller, side > 0 || index ? "B" : "Y", Primitives::Cylinder(0.006f, 0.004f, 16),
                                 Key, {0.009f * side, top, 0.002f});
        demo.redoMesh = AddPiece(controller, side > 0 || index ? "A" : "X", Primitives::Cylinder(0.006f, 0.004f, 16),
                                 Key, {0.011f * side, top, -0.014f});
        if (index)
            AddPiece(controller, "Pad", Primitives::RoundedBox({0.014f, 0.003f, 0.024f}, 0.002f), Color::Hex(0x394453),
                     {-0.004f * side, top, -0.03f});
        // For the index kind, menu and undo are one renderer, so whatever is done to the one shows
        // on the other, and no separate Menu piece is made.
        demo.menuMesh = index ? demo.undoMesh
                              : AddPiece(controller, "Menu", Primitives::Cylinder(0.004f, 0.003f, 12), Key,
                                         {-0.01f * side, top, -0.03f});
    } else {
        demo.teleportMesh = AddPiece(controller, "Pad", Primitives::Cylinder(0.015f, 0.003f, 24), Key, {0, top, 0.02f});
        // The halves stand out from the round pad: its upper face is 1.5 mm above its centre,
        // theirs 4 mm.
        demo.undoMesh = AddPiece(controller, "Pad left", Primitives::RoundedBox({0.01f, 0.004f, 0.02f}, 0.002f),
                                 Color::Hex(0x394453), {-0.008f, top + 0.002f, 0.02f});
        demo.redoMesh = AddPiece(controller, "Pad right", Primitives::RoundedBox({0.01f, 0.004f, 0.02f}, 0.002f),
                                 Color::Hex(0x394453), {0.008f, top + 0.002f, 0.02f});
        demo.menuMesh = AddPiece(controller, "Menu", Primitives::Cylinder(0.005f, 0.003f, 12), Key,
                                 {0, top, kind == Kind::Wand ? -0.005f : -0.012f});
        // This stick is only for show: the motion controller's teleportMesh stays the pad, so the
        // fly animation presses the pad.
        if (kind == Kind::Motion)
            AddPiece(controller, "Stick", Primitives::Cylinder(0.006f, 0.008f, 12), Control, {-0.012f, top, -0.028f});
    }
    AddTriggerPoses(controller, demo, trigger, -28, 0.006f);
    AddFlyAnimation(demo, kind == Kind::Touch || kind == Kind::Index);
    return demo;
}

Ref<Node> AddProp(Node& area, std::string name, const std::shared_ptr<Mesh>& mesh, Color color, Vec3 at) {
    Node& node = area.AddChild(std::move(name)).SetLocalPosition(at);
    node.Add<MeshRenderer>(mesh, Material::Unlit(color));
    return node;
}

/// A location of the figure, which the user clicks like a key.
Ref<Views::UI::InteractiveUIElement> AddLocation(Node& figure, std::string name, const std::shared_ptr<Mesh>& mesh,
                                                 Vec3 at, Vec3 size) {
    Node& node = figure.AddChild(std::move(name)).SetLocalPosition(at).SetLayer(Layer::Ui);
    node.Add<MeshRenderer>(mesh, Material::Lit(Color::Hex(0xdfe6ee)));
    node.Add<BoxCollider>({.size = size});
    auto& location = node.Add<Views::UI::InteractiveUIElement>();
    location.SetSynced(false);
    return location;
}

} // namespace

DemoProps AddDemoProps(Node& area) {
    DemoProps props;
    Node& holder = area.AddChild("Demo controllers").SetLocalPosition(HolderPosition).SetLocalScale(DemoScale);
    // All of them stand at the holder's origin, one inside another, so they read properly only
    // when shown one at a time.
    const AnimationControllerContainer mouse = AddMouse(holder),
                                       wand = AddHandController(holder, "Wand", Kind::Wand, 1),
                                       motion = AddHandController(holder, "Motion controller", Kind::Motion, 1);
    const AnimationControllerContainer left = AddHandController(holder, "Touch left", Kind::Touch, -1),
                                       right = AddHandController(holder, "Touch right", Kind::Touch, 1),
                                       index = AddHandController(holder, "Index", Kind::Index, 1);
    // The standalone headset's controllers are the touch controllers of the others.
    props.controllers = {{Type::Mouse, mouse},
                         {Type::ViveController, wand},
                         {Type::WmrController, motion},
                         {Type::OculusControllerLeft, left},
                         {Type::OculusControllerRight, right},
                         {Type::OculusQuestLeft, left},
                         {Type::OculusQuestRight, right},
                         {Type::IndexController, index}};

    // In front of the controller's nose: the cursor at its tip, the thing to take, and a key to press.
    const Vec3 tip = HolderPosition + Vec3(0, 0, 0.16f * DemoScale);
    // The tip is at (0.3, 1.2, 1.32), as 0.16 m times the scale of 2 is 0.32 m. These props are
    // children of the area and not of the holder, so the scale has to be multiplied in by hand.
    props.others[OtherSceneObject::Cursor] =
        AddProp(area, "Cursor", Primitives::Sphere(0.014f, 16), Theme::Accent, tip);
    props.others[OtherSceneObject::Plane] =
        AddProp(area, "Plane", Primitives::RoundedBox({0.08f, 0.012f, 0.05f}, 0.004f), Color::Hex(0xffc94a),
                tip + Vec3(0, -0.1f, 0.12f));
    props.others[OtherSceneObject::Button] = AddProp(area, "Button", Primitives::Cylinder(0.025f, 0.02f, 24),
                                                     Color::Hex(0xff6b6b), tip + Vec3(0.02f, -0.04f, 0.14f));
    props.others[OtherSceneObject::Pointer] = area.AddChild("Pointer").SetLocalPosition(tip);
    Node& ray = area.AddChild("Raycast");
    auto line = Material::Create("Line");
    line->SetColor(Theme::Accent);
    // The line's points are in world space, so moving the node or the area doesn't move the line.
    // None are set here.
    ray.Add<LineRenderer>({.material = line, .width = 0.004f, .worldSpace = true});
    props.others[OtherSceneObject::Raycast] = ray;

    // Where the body stands, a figure whose head and torso are chosen as the hand menu's figure of regions is.
    Node& figure = area.AddChild("Body part selection").SetLocalPosition({-0.12f, 0.55f, 2.1f});
    // The cube of 0.22 just encloses the sphere of radius 0.11. It reaches down to 0.94 and the
    // torso's box up to 0.9, so the two don't overlap and a click meets one or the other.
    props.headLocation = AddLocation(figure, "Head", Primitives::Sphere(0.11f, 24), {0, 1.05f, 0}, Vec3(0.22f));
    props.torsoLocation = AddLocation(figure, "Torso", Primitives::RoundedBox({0.36f, 0.5f, 0.12f}, 0.05f),
                                      {0, 0.65f, 0}, {0.36f, 0.5f, 0.12f});
    // Arms and legs are props without colliders, which leaves the head and the torso as the only
    // parts that can be chosen.
    for (const float side : {-1.f, 1.f}) {
        AddProp(figure, "Arm", Primitives::Capsule(0.04f, 0.5f), Color::Hex(0x8793a3), {0.24f * side, 0.62f, 0});
        AddProp(figure, "Leg", Primitives::Capsule(0.05f, 0.6f), Color::Hex(0x8793a3), {0.1f * side, 0.12f, 0});
    }
    props.others[OtherSceneObject::BodyPartSelection] = figure;

    Node& back = Kit::Surface(area.AddChild("Back selection").SetLocalPosition({-0.62f, 1.5f, 1.5f}), "Keys", {260, 80},
                              0.0016f);
    // Looks at the point opposite the user, which turns the key's readable side towards them. In
    // the area's space, from (-0.62, 1.5, 1.5) and with eyes at (0, 1.6, 0), that point is (-1.24,
    // 1.4, 3). The parent is turned, since the surface hangs under it.
    back.Parent()->LookAt(2.f * back.Parent()->Position() - area.TransformPoint({0, 1.6f, 0}));
    props.backSelectionButton = Kit::MenuButton(
        back, "Back to regions", {.icon = "arrow_back", .caption = "Tutorial_BackSelection", .size = {260, 80}});
    props.backSelectionButton->SetActive(false);
    return props;
}

} // namespace Scenes
