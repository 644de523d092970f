#include "vr_rooms/connection/headset_room_players.h"

#include "engine/net/manager.h"
#include "engine/net/start_position.h"
#include "engine/scene/world.h"
#include "vr_rooms/connection/network_observer.h"
#include "vr_rooms/connection/osmira_network_player_handler.h"

using namespace Engine;

namespace Networking {
namespace {

/// The first start position where no student stands, so that one who leaves frees the place for the next; when every
/// place is taken, the next in turn.
Ref<Node> FreeStartPosition(Net::Manager& network) {
    for (const auto& position : FindAll<Net::StartPosition>())
        if (std::ranges::none_of(position->GetNode().Children(),
                                 [](const Ref<Node>& child) { return bool(child->Get<OsmiraNetworkPlayerHandler>()); }))
            return position->GetNode();
    return network.NextStartPosition();
}

} // namespace

Ref<Node> HeadsetRoomPlayers::Create(Net::Manager& network, const CreatePlayerMessage& message, SelectedRole role) {
    if (message.ClientMode == ClientMode::Observer) {
        if (role == SelectedRole::Teacher || _setup.observerTemplate.empty()) return {};
        Node& node = network.Instantiate(_setup.observerTemplate);
        if (const auto observer = node.Get<NetworkObserver>()) observer->name = message.PlayerModel.Name.value_or("");
        return node;
    }
    if (_setup.playerTemplate.empty()) return {};
    // The teacher stands where the template puts it, and each student at a start position of its own, in turn. Kept
    // where the template stands, the students would all stand in the teacher's place, so each takes its position's.
    Node& node = network.Instantiate(_setup.playerTemplate);
    if (const auto start = role == SelectedRole::Student ? FreeStartPosition(network) : nullptr) {
        node.SetPose(start->GetPose());
        node.SetParent(start);
    }
    if (const auto player = node.Get<OsmiraNetworkPlayerHandler>()) {
        player->SetName(message.PlayerModel.Name);
        player->SetRole(role);
    }
    return node;
}

} // namespace Networking
