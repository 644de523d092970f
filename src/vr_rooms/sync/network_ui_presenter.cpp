/*
 * Answers what the menu asks about the room and, on the server, decides who may change it. A
 * command for one of the three switches passes through FromHost before it reaches its synced
 * value, which the getters read. MayInteract reads the same values, so setting a switch also
 * changes the server's answer about students.
 */
#include "vr_rooms/sync/network_ui_presenter.h"

#include "engine/core/log.h"
#include "engine/net/manager.h"
#include "engine/scene/world.h"
#include "rooms/connection/anatomy_network_manager.h"
#include "rooms/sync/room_rights.h"
#include "vr_rooms/connection/osmira_network_player_handler.h"

#include <algorithm>

using namespace Engine;

namespace Networking {

// The byte for no choice, 255, fails the range check just as an unknown one does, which holds
// while there are at most 255 environments.
std::optional<Views::EnvironmentType> NetworkUiPresenter::EnvironmentType() const {
    const std::uint8_t type = _environmentType.Value();
    if (type >= Views::EnvironmentTypeCount) return std::nullopt;
    return Views::EnvironmentType(type);
}

bool NetworkUiPresenter::IsClientReady() const {
    const Net::Client* client = Net::ActiveClient();
    return client && client->IsConnected();
}

bool NetworkUiPresenter::IsInternetRoom() const {
    const auto rooms = AnatomyNetworkManager::Instance();
    return rooms && rooms->CurrentServerInfo().ServerType() == ServerType::WAN;
}

std::vector<std::string> NetworkUiPresenter::StudentNames() const {
    std::vector<std::string> names;
    for (const auto& player : Net::SpawnedBehavioursOf<OsmiraNetworkPlayerHandler>())
        if (player->Role() == SelectedRole::Student) names.push_back(player->Name());
    return names;
}

std::size_t NetworkUiPresenter::StudentCount() const {
    // The world's index of players, which spawning and leaving keep up to date, where the names would look through
    // every networked component of the room.
    return std::size_t(
        std::ranges::count_if(FindAll<OsmiraNetworkPlayerHandler>(Inactive::Include),
                              [](const auto& player) { return player->NetworkId() != 0 && player->IsStudent(); }));
}

// The plain network manager is stopped only where there is no room manager; with neither, nothing
// happens.
void NetworkUiPresenter::Disconnect() {
    if (const auto rooms = AnatomyNetworkManager::Instance())
        rooms->Disconnect();
    else if (const auto network = Net::Manager::Instance())
        network->Stop();
}

// A student needs both switches on. They start as false and true, so students are refused until
// the teacher allows interaction.
bool NetworkUiPresenter::MayInteract(const Net::Connection& member) const {
    switch (RightsOf(member)) {
    case MemberRights::Teacher: return true;
    case MemberRights::Student: return InteractionEnabled() && AvatarEnabled();
    case MemberRights::Observer: return false;
    }
    return false;
}

// The commands are declared open to anyone, so this check is what keeps them to the host.
bool NetworkUiPresenter::FromHost(Sender& sender, std::string_view call) {
    if (sender.IsHost()) return true;
    if (sender.CountDropped())
        Log::Warning("{} from member {} was dropped: only the teacher sets it", call, sender.Id());
    return false;
}

void NetworkUiPresenter::OnSetInteractionEnabled(Sender& sender, bool value) {
    if (FromHost(sender, "CmdSetInteractionEnabled")) _interactionEnabled.Set(value);
}

void NetworkUiPresenter::OnSetAvatarEnabled(Sender& sender, bool value) {
    if (FromHost(sender, "CmdSetAvatarEnabled")) _avatarEnabled.Set(value);
}

// The range is checked on the full 32 bits before the cast: 256 cut to a byte would be 0 and pass
// as a valid environment.
void NetworkUiPresenter::OnSetEnvironmentType(Sender& sender, std::int32_t value) {
    if (!FromHost(sender, "CmdSetEnvironmentType")) return;
    // The room's environment, once chosen, is never taken back to none.
    if (value >= 0 && value < Views::EnvironmentTypeCount)
        _environmentType.Set(std::uint8_t(value));
    else
        Log::Warning("CmdSetEnvironmentType named no environment, {}", value);
}

} // namespace Networking
