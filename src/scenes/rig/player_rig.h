#pragma once

#include "engine/scene/scene.h"
#include "vr_input/player/player_handler.h"

class VrRaycast;
class VrRaycastPartial;

namespace Scenes {

/// Adds the application's own reading of hits to a pointer's node.
using AddRaycastPartial = std::function<VrRaycastPartial&(VrRaycast& pointer)>;

struct RigSetup {
    /// Where the player stands on the floor, and which way they face. In a room, relative to their start position.
    Engine::Pose pose;
    /// Adds the handler to the rig's root, once the rest is built. A plain `PlayerHandler` if empty.
    std::function<Presenters::PlayerHandler&(Engine::Node& rig, Presenters::PlayerHandler::Setup setup)>
        addPlayerHandler;
    /// For the head's pointer and each hand's. Optional.
    AddRaycastPartial addRaycastPartial;
    /// A longer press is a hold, and a second one within it a double click.
    Engine::Seconds buttonHoldTime{0.15};
};

/// Puts the local player into a scene, with all that this takes but the scene's `InteractionPresenter`: it calls the
/// three functions below.
Presenters::PlayerHandler& AddPlayerRig(Engine::Scene& scene, const RigSetup& setup = {});

/// Gives the input settings their values, templates and materials, and tells the physics what hands can touch.
void ConfigureInput(const RigSetup& setup);
/// The `ViveNavMesh`, which lets hands teleport to whatever lies in the `NavMesh` layer. Given a selectable mesh, it
/// marks that with a grid.
Engine::Node& AddTeleportArea(Engine::Scene& scene);
/// The template of the rig. Below it are "Camera" (with "Head", "Fader", "Gaze" and "Carrier") and "Menu"; the hands
/// "Left" and "Right" come when a headset reports them.
Presenters::PlayerHandler& BuildPlayerRig(Engine::Node& rig, const RigSetup& setup);

} // namespace Scenes
