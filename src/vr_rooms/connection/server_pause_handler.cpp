/*
 * Turns the host's pause signal into a state of the local member's rig. When the local player
 * starts, it subscribes to the network manager's pause stream; each value then switches the
 * controllers and the loading view. The rig is looked up when a signal comes, so it may appear
 * after the subscription.
 */
#include "vr_rooms/connection/server_pause_handler.h"

#include "foundation/application/application_controller.h"
#include "vr_input/controllers/interactive_object_controller.h"
#include "vr_input/network/vr_network_manager.h"
#include "vr_input/player/input_handler.h"
#include "vr_shell/player/osmira_player_handler.h"

using namespace Engine;

namespace Networking {

Ref<Presenters::OsmiraPlayerHandler> ServerPauseHandler::PlayerHandler() {
    // Inactive children count too, so a rig that is switched off is still found.
    if (!_playerHandler) _playerHandler = GetNode().GetInChildren<Presenters::OsmiraPlayerHandler>(Inactive::Include);
    return _playerHandler;
}

void ServerPauseHandler::OnStartLocalPlayer() {
    const Ref<ApplicationController> application = ApplicationController::Instance();
    const Ref<VrNetworkManager> network = application ? application->VrNetworkManager() : nullptr;
    if (!network) return;
    // Ends with this component, so that nothing is left to unsubscribe.
    network->ServerPaused().Subscribe([this](bool paused) { OnServerPaused(paused); }).AddTo(Disposable());
}

void ServerPauseHandler::OnServerPaused(bool value) {
    const Ref<Presenters::OsmiraPlayerHandler> player = PlayerHandler();
    if (!player) return;
    // Without an input handler the loading view still follows the pause.
    if (const Ref<InputHandler> input = player->InputHandler())
        for (const auto& controller : input->AvailableControllers()) controller->SetEnabled(!value);
    if (value)
        player->StartLoading(true, "labelserverpaused");
    else
        player->StopLoading();
}

} // namespace Networking
