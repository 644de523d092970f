#include "scenes/login_scene.h"

#include "foundation/settings/preference_keys.h"
#include "rooms/connection/anatomy_network_manager.h"
#include "scenes/application_node.h"
#include "scenes/environments/environment_scenes.h"
#include "scenes/main_scene.h"
#include "scenes/network/network_node.h"
#include "scenes/rig/app_player.h"
#include "scenes/shell/modal.h"
#include "scenes/start_menu/start_menu.h"
#include "scenes/tutorial/tutorial_area.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_input/interaction/interaction_presenter.h"

using namespace Engine;

namespace Scenes {

void BuildLoginScene(Scene& scene) {
    // Leaving a room, or failing to enter one, comes back here.
    Net::Settings& settings = EnsureNetworkManager().GetSettings();
    settings.roomScene.clear();
    settings.playerTemplate.clear();
    settings.offlineScene = LoginSceneName;

    auto& references = AddSceneServices(scene);
    references.interactionPresenter =
        scene.AddNode("Interaction")
            .Add<Presenters::InteractionPresenter>({.movedObjectsContainer = scene.AddNode("Moved")});
    AddAppPlayer(scene, {.pose = MainSceneStart});
    auto& tutorial = AddTutorialArea(scene, references);
    AddModal(scene);

    // At eye level, where the body will stand.
    Node& stand = scene.AddNode("Start menu").SetPose({{0, 1.5f, 0}, MainSceneStart.rotation});
    Presenters::StartMenuWiring& menu = AddStartMenu(stand).Wiring();
    menu.sceneEnvironmentsAsset = SceneEnvironments();
    menu.rooms = Networking::AnatomyNetworkManager::Instance();
    menu.mainScene = MainSceneName;
    // The wire holds a room's size in a byte; a room of one would be its host alone.
    menu.maxConnections = std::uint8_t(std::clamp(
        Prefs().GetInt(OsmiraSettings::PreferenceKeys::RoomSize, OsmiraSettings::PreferenceKeys::DefaultRoomSize), 2,
        255));
    menu.tutorial = tutorial;
}

} // namespace Scenes
