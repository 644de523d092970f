/*
 * Makes a member's player object from the template and gives it the member's name and role.
 */
#include "mobile/networking/mobile_room_players.h"

#include "engine/net/manager.h"
#include "mobile/networking/mobile_network_player_handler.h"

using namespace Engine;

namespace Networking {

Ref<Node> MobileRoomPlayers::Create(Net::Manager& network, const CreatePlayerMessage& message, SelectedRole role) {
    // The caller must expect an empty reference: an observer gets no object, and neither does
    // anyone without a template.
    if (message.ClientMode == ClientMode::Observer || _playerTemplate.empty()) return {};
    Node& node = network.Instantiate(_playerTemplate);
    // A template without the handler still gives its node, with no name or role set.
    if (const auto player = node.Get<MobileNetworkPlayerHandler>()) {
        player->SetName(message.PlayerModel.Name);
        player->SetRole(role);
    }
    return node;
}

} // namespace Networking
