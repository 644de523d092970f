/*
 * Brings the program from its start options to its first scene. The scenes are registered before
 * the chosen name is checked against them, and the content folder is set before the application
 * node is ensured, since that node's texts come from the current content.
 */
#include "scenes/application.h"

#include "anatomy_data/current_content.h"
#include "engine/engine.h"
#include "scenes/application_node.h"
#include "scenes/environments/environment_scenes.h"
#include "scenes/login_scene.h"
#include "scenes/main_scene.h"
#include "scenes/mobile/hub_scene.h"
#include "scenes/mobile/main_ar_scene.h"
#include "scenes/network/local_room.h"
#include "scenes/network/network_node.h"
#include "scenes/observer/observer_screens.h"
#include "scenes/playground_scene.h"

using namespace Engine;

namespace Scenes {
namespace {

constexpr const char* FirstScene = LoginSceneName;

// The name is taken by value, because the coroutine outlives the local string in Start.
Task<> Enter(std::string scene) {
    co_await World::Current().LoadScene(scene);
    Log::Info("Started in the scene {}", scene);
}

} // namespace

// Not a coroutine itself: all of it runs during the call, so an unknown scene throws straight to
// the caller and not through the task.
Task<> Start(World& world, const StartOptions& options) {
    RegisterLocalRoomScenes(world);
    world.RegisterScene("Playground", BuildPlaygroundScene);
    world.RegisterScene(LoginSceneName, BuildLoginScene);
    world.RegisterScene(MainSceneName, BuildMainScene);
    world.RegisterScene(HubSceneName, BuildHubScene);
    world.RegisterScene(MobileSceneName, BuildMainArScene);
    world.RegisterScene(ObserverSceneName, BuildObserverScene);
    RegisterEnvironmentScenes(world);

    Service<ObserverDevice>().on = options.observer;
    // A named scene wins over the observer flag: "Playground" with `observer` set opens the
    // playground, though the device is still marked as an observer.
    const std::string scene = !options.scene.empty() ? options.scene
                              : options.observer     ? ObserverSceneName
                                                     : FirstScene;
    if (!world.HasScene(scene))
        throw std::invalid_argument(
            fmt::format("There is no scene \"{}\". Leave --scene out to start as usual.", scene));
    if (!options.content.empty()) Service<Database::CurrentContent>().SetFolder(options.content);
    EnsureApplicationNode();
    return Enter(scene);
}

} // namespace Scenes
