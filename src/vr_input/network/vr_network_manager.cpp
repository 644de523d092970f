/*
 * Carries the host's pause state to the members: OnPause sends it from the server, and Listen
 * receives it on a client, where the virtual hook runs before the observable's subscribers.
 */
#include "vr_input/network/vr_network_manager.h"

#include "engine/net/manager.h"
#include "foundation/application/application_controller.h"

using namespace Engine;

namespace Networking {

void VrNetworkManager::OnFirstFrame() {
    // Each room has a new client.
    Service<NetworkSession>().ModeProperty().Subscribe([this] { Listen(); }).AddTo(Disposable());
}

void VrNetworkManager::Listen() {
    Net::Client* client = Net::ActiveClient();
    if (!client) return;
    // The client may outlive this component, so the handler holds a Ref and checks it on each
    // message.
    client->Handle<ServerPauseMessage>([self = Ref(*this)](const ServerPauseMessage& message) {
        if (!self) return;
        self->OnClientServerPaused(message.Value);
        self->_serverPaused.OnNext(message.Value);
    });
}

void VrNetworkManager::OnPause(bool paused) {
    Net::Server* server = Net::ActiveServer();
    if (!server) return;
    server->SendToAll(ServerPauseMessage{paused});
    Net::Manager::Instance()->Flush(); // A paused application may get no further frame.
}

} // namespace Networking
