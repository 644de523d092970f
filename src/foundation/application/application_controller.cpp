/*
 * Answers the network queries and, from the first frame on, empties the function stack whenever a
 * scene has loaded.
 */
#include "foundation/application/application_controller.h"

#include "engine/net/manager.h"
#include "foundation/application/room_route.h"

using namespace Engine;

bool ApplicationController::NetworkingActive() {
    return InRoom();
}

Ref<Net::Manager> ApplicationController::NetworkManager() {
    return Net::Manager::Instance();
}

void ApplicationController::OnFirstFrame() {
    World::Current()
        .SceneLoaded()
        .Subscribe([this](const LoadedScene& scene) { OnLoadScene(scene); })
        .AddTo(Disposable());
}

void ApplicationController::OnLoadScene(const LoadedScene&) {
    _functionStack.Reset();
}

// Takes the whole node along, so the other components on it go too.
void ApplicationController::OnDestroy() {
    _mainPlayerProperty.Dispose();
    GetNode().Destroy();
}
