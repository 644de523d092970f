/*
 * Gives the general player rig the application's own parts. AppRig packs the pose, the hold time
 * and two factories into a RigSetup, and the rig's builders call the factories back once the
 * camera, the menu or a pointer exists. AddAppPlayer builds a rig at once, while
 * ConfigureAppPlayer only leaves the same setup with the input settings, for rigs that are built
 * later.
 */
#include "scenes/rig/app_player.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "foundation/diagnostics/text_fps_counter.h"
#include "scenes/environments/scenery.h"
#include "scenes/kit/panels.h"
#include "scenes/rig/player_rig.h"
#include "scenes/rig/radial_menu.h"
#include "scenes/shell/loading_overlay.h"
#include "scenes/theme.h"
#include "vr_shell/components/main_light_reparent.h"
#include "vr_shell/player/osmira_vr_raycast.h"
#include "vr_ui/widgets/feedback/overlay_screen.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Scenes {
namespace {

using Presenters::OsmiraPlayerHandler;
using Presenters::PlayerHandler;

/// Time enough for an unhurried double click, and for a press of B to undo one step and not return everything.
constexpr Seconds HoldTime = 250ms;
constexpr float GroundRadius = 5.5f;

// Hangs below the eyes, so it keeps its place in view, 0.3 m up and 0.7 m ahead. It starts
// inactive and is handed to the player handler.
Node& AddFpsCounter(Node& eyes) {
    Node& counter = Kit::Surface(eyes, "Frame rate", {200, 40}).SetLocalPosition({0, 0.3f, 0.7f}).SetActive(false);
    Kit::Caption(counter, "Text", {}, {.align = Align::Center, .size = {200, 40}}).GetNode().Add<TextFPSCounter>();
    return counter;
}

std::shared_ptr<Material> LaserMaterial() {
    auto material = Material::Create("Line");
    material->SetColor(Theme::Laser);
    return material;
}

/// Over the user's shoulder, so that whatever side of the body they look at is lit.
void AddMainLight(Scene& scene, Node& rig, Node& eyes) {
    scene.AddNode("MainLight").Add<Light>();
    rig.Add<MainLightReparent>({.lightParent = eyes});
}

// Needs parts whose camera and menu are set, as BuildPlayerRig passes them. The menu node arrives
// empty and is filled here.
PlayerHandler& AddHandler(Node& rig, const PlayerHandler::Setup& parts, bool isObserver) {
    Node& eyes = parts.camera->GetNode();
    AddMainLight(rig.GetScene(), rig, eyes);
    AddRadialMenu(*parts.menu);
    return rig.Add<OsmiraPlayerHandler>({.player = parts,
                                         .fpsCounter = AddFpsCounter(eyes),
                                         .loadingScreen = AddLoadingOverlay(eyes),
                                         .pointerMaterial = LaserMaterial(),
                                         .isObserver = isObserver});
}

RigSetup AppRig(const AppPlayerSetup& setup) {
    return {
        .pose = setup.pose,
        .addPlayerHandler = [setup](Node& root, const PlayerHandler::Setup& parts) -> auto& {
            // The setup is captured by value, because the input settings keep this function after
            // AppRig's caller has returned.
            return AddHandler(root, parts, setup.isObserver);
        },
        .addRaycastPartial = [](VrRaycast& pointer) -> auto& {
            // Runs for each pointer, the gaze as well as the hands, so each gets a partial of its
            // own on its own node.
            return pointer.GetNode().Add<OsmiraVrRaycast>(pointer);
        },
        .buttonHoldTime = HoldTime,
    };
}

} // namespace

OsmiraPlayerHandler& AddAppPlayer(Scene& scene, const AppPlayerSetup& setup) {
    // Unseen, and within every environment's own floor, so that teleporting works without one too.
    AddWalkableFloor(scene.AddNode("Ground"), GroundRadius);
    // The cast holds because AppRig's factory makes an OsmiraPlayerHandler. Without that factory
    // the rig would fall back to a plain PlayerHandler, and the cast would be invalid.
    return static_cast<OsmiraPlayerHandler&>(AddPlayerRig(scene, AppRig(setup)));
}

// Follows the steps of AddPlayerRig up to the building of the rig, so a step added there for the
// scene belongs here too.
void ConfigureAppPlayer(Scene& scene, const AppPlayerSetup& setup) {
    AddWalkableFloor(scene.AddNode("Ground"), GroundRadius);
    ConfigureInput(AppRig(setup));
    AddTeleportArea(scene);
}

} // namespace Scenes
