#pragma once

#include "engine/scene/scene.h"
#include "vr_shell/player/osmira_player_handler.h"

namespace Scenes {

struct AppPlayerSetup {
    /// Where the player stands on the floor, and which way they face.
    Engine::Pose pose;
    bool isObserver = false;
};

/// Puts the application's player into a scene: the rig with the application's bindings, the radial menu, the loading
/// overlay and the frame-rate counter. The scene needs its own `InteractionPresenter`.
Presenters::OsmiraPlayerHandler& AddAppPlayer(Engine::Scene& scene, const AppPlayerSetup& setup = {});
/// Everything of `AddAppPlayer` but the rig itself: in a room, each member's rig comes with its player object.
void ConfigureAppPlayer(Engine::Scene& scene, const AppPlayerSetup& setup = {});

} // namespace Scenes
