/*
 * Configures the input and builds the player's rig. ConfigureInput stores templates in the shared
 * InputSettings, one of which calls BuildPlayerRig, so a rig can be built directly through
 * AddPlayerRig or later from the settings. BuildPlayerRig starts with the camera, hangs the head,
 * fader and gaze below it, and ends with the player handler, which receives these parts.
 */
#include "scenes/rig/player_rig.h"

#include "engine/devices/head_tracking.h"
#include "engine/physics/nav_agent.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "foundation/audio/teleport_audio_handler.h"
#include "foundation/faders/triggerable_event_sender.h"
#include "scenes/presentation/labels.h"
#include "scenes/rig/controller_model.h"
#include "scenes/rig/hand.h"
#include "scenes/rig/teleport_markers.h"
#include "scenes/theme.h"
#include "vr_input/controllers/controller_container.h"
#include "vr_input/devices/controller_helper.h"
#include "vr_input/fade/quad_fader_behaviour.h"
#include "vr_input/pointer/mouse_carrier.h"
#include "vr_input/pointer/vr_raycast.h"
#include "vr_input/settings/input_settings.h"
#include "vr_input/teleport/vive_nav_mesh.h"

using namespace Engine;

namespace Scenes {
namespace {

constexpr float HeadRadius = 0.15f;

// Makes a new material on each call, so the arc and the pointer lines can differ in colour.
std::shared_ptr<Material> LineMaterial(Color color) {
    auto material = Material::Create("Line");
    material->SetColor(color);
    return material;
}

// The touch layer is in its own list, so that the fingertips of two hands do not meet each other.
void KeepTouchToThings() {
    // A hand touches one collider at a time, so none of these may get in the way.
    for (const Layer layer : {Layer::Touch, Layer::Head, Layer::Copies, Layer::NavMesh, Layer::FadeCamera,
                              Layer::IgnoreTouch, Layer::IgnoreRaycast, Layer::Preview})
        Service<Physics>().SetLayersMeet(Layer::Touch, layer, false);
}

} // namespace

// Call this before any rig or hand is made from the templates. They capture their data by value,
// because the settings outlive the setup passed in.
void ConfigureInput(const RigSetup& setup) {
    // One pair of models serves all kinds of controller below: six entries get the pair, and six
    // the right-hand model alone.
    const HandedTemplate models = ControllerModelTemplates();
    InputSettings::Instance().Configure({
        .defaultButtonHoldTime = setup.buttonHoldTime,
        .parabolicPointerSettings = {.pointCount = 40,
                                     .selectionPadTemplate = BuildTeleportTarget,
                                     .invalidPadTemplate = BuildTeleportRefusal,
                                     .audioSourceTemplate = Utils::TeleportAudioHandler::Build,
                                     .graphicMaterial = LineMaterial(Theme::Accent)},
        .teleportLayerMask = {Layer::NavMesh, Layer::FadeCamera},
        .lineRendererWidth = 0.005f,
        .playerTemplate = [setup](Node& rig) { BuildPlayerRig(rig, setup); },
        .controllerTemplate = [partial = setup.addRaycastPartial](Node& hand) { BuildHand(hand, partial); },
        .controllerModelContainer = {models, models, models, models, models, models, models.right, models.right,
                                     models.right, models.right, models.right, models.right},
        .oculusControllerConfiguration = {[models](Node& node) {
            node.Add<Controllers::ControllerHelper>({models, models, models});
        }},
        .lineRendererMaterial = LineMaterial(Color::Hex(0xdff6ff)),
        .cursorMaterial = Material::Unlit(Theme::Accent),
    });
    KeepTouchToThings();
}

// Separate from BuildPlayerRig, which may run for several players, whereas the area belongs to the
// scene.
Node& AddTeleportArea(Scene& scene) {
    const auto grid = Material::Create("Teleport/Ground");
    grid->SetColor(Theme::Accent.WithAlpha(0.3f));
    return scene.AddNode("Teleport area").Add<Teleport::ViveNavMesh>({.groundMaterialSource = grid}).GetNode();
}

// Also runs as the player template, so it relies on nothing but the node and the setup. The parts
// come before the handler, which needs them all.
Presenters::PlayerHandler& BuildPlayerRig(Node& rig, const RigSetup& setup) {
    // The pose is set before the agent is added, so that the agent starts out at the right place.
    rig.SetLocalPosition(setup.pose.position).SetLocalRotation(setup.pose.rotation).Add<NavAgent>();

    Node& eyes = rig.AddChild("Camera");
    auto& camera = eyes.Add<Camera>();
    eyes.Add<HeadTracking>();
    AddAntManLabel(eyes);
    // A trigger on a layer of its own, which KeepTouchToThings keeps apart from the fingertips, so
    // a hand near the face does not touch the head.
    auto& head =
        eyes.AddChild("Head").SetLayer(Layer::Head).Add<SphereCollider>({.radius = HeadRadius, .trigger = true});
    head.GetNode().Add<Utils::TriggerableEventSender>();
    auto& fader = eyes.AddChild("Fader").Add<Utilities::CameraFade::QuadFaderBehaviour>();

    // No line is asked for, as it would start in the eye. The partial is the same as for the
    // hands.
    VrRaycast& gaze = AddPointer(eyes.AddChild("Gaze"), {.cursorSize = 0.008f, .addPartial = setup.addRaycastPartial});
    Node& carrier = eyes.AddChild("Carrier");
    carrier.Add<MouseCarrier>({.pointer = gaze});
    // Stands 0.6 m before the eyes, and serves as both the tool's holder and the touch object.
    Node& holder = carrier.AddChild("Touch object").SetLocalPosition({0, 0, 0.6f});
    // The same container as a hand's, with the eyes as its controller. There is no fingertip, arc
    // or menu here, so code that handles both must expect those fields to be unset.
    rig.Add<ControllerContainer>({.controller = eyes,
                                  .tool = holder,
                                  .raycastOrigin = gaze.GetNode(),
                                  .touchObject = holder,
                                  .vrRaycast = gaze});

    // The menu starts as an empty, inactive node, for the handler's factory to fill.
    const Presenters::PlayerHandler::Setup handler{
        .camera = camera, .menu = rig.AddChild("Menu").SetActive(false), .fader = fader, .cameraCollider = head};
    // Without a factory the rig gets the plain handler. Both branches yield a reference, so the
    // component itself is returned and not a copy.
    return setup.addPlayerHandler ? setup.addPlayerHandler(rig, handler) : rig.Add<Presenters::PlayerHandler>(handler);
}

Presenters::PlayerHandler& AddPlayerRig(Scene& scene, const RigSetup& setup) {
    // Comes first, so that the settings and the layer rules are in place before the rig's first
    // collider exists.
    ConfigureInput(setup);
    AddTeleportArea(scene);
    return BuildPlayerRig(scene.AddNode("Player"), setup);
}

} // namespace Scenes
