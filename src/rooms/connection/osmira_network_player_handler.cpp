/*
 * Shares a member's name and role through synced fields, and announces the teacher on the
 * teacher's own device. When the local player starts, it first fires that event and then sends the
 * logged-in user's name to the server, which shortens and stores it.
 */
#include "rooms/connection/osmira_network_player_handler.h"

#include "engine/net/manager.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/services/player_identity.h"

using namespace Engine;

namespace Networking {
namespace {

// One subject serves all instances, so listeners can subscribe before any player exists.
Subject<Ref<OsmiraNetworkPlayerHandler>>& TeacherStarted() {
    static Subject<Ref<OsmiraNetworkPlayerHandler>> subject;
    return subject;
}

} // namespace

std::string OsmiraNetworkPlayerHandler::Name() const {
    return IsTeacher() ? Localization::Translate("labelteacher") : _name.Value().value_or("");
}

Ref<OsmiraNetworkPlayerHandler> OsmiraNetworkPlayerHandler::FindTeacher() {
    for (const auto& player : Net::SpawnedBehavioursOf<OsmiraNetworkPlayerHandler>())
        if (player->IsTeacher()) return player;
    return {};
}

Observable<Ref<OsmiraNetworkPlayerHandler>> OsmiraNetworkPlayerHandler::LocalTeacherStarted() {
    return TeacherStarted();
}

void OsmiraNetworkPlayerHandler::OnStartLocalPlayer() {
    // The role is read just once here, so a later change to teacher fires nothing.
    if (IsTeacher()) TeacherStarted().OnNext(*this);
    // The stored avatar goes here too, once members have avatars.
    _cmdSetPlayerName(OsmiraUser::PlayerIdentity::Instance().LoggedUser().name);
}

void OsmiraNetworkPlayerHandler::OnSetPlayerName(std::optional<std::string> name) {
    // Counts bytes, not characters: a 70-byte name keeps its first 64.
    if (name && name->size() > 64) name->resize(64);
    _name.Set(std::move(name));
}

} // namespace Networking
