/*
 * Works out a sender's rights anew at each call, from the connection first and then its player
 * object, and this program's authority from the session.
 */
#include "rooms/sync/room_rights.h"

#include "engine/net/identity.h"
#include "engine/net/manager.h"
#include "engine/scene/world.h"

using namespace Engine;

namespace Networking {

MemberRights RightsOf(const Net::Connection& sender) {
    // Asked first, so the host is `Teacher` even before it has a player object.
    if (sender.IsHost()) return MemberRights::Teacher;
    const Ref<IRoomMember> member = MemberOf(sender);
    return member && member->IsStudent() ? MemberRights::Student : MemberRights::Observer;
}

bool HasAuthority() {
    const SessionMode mode = Service<NetworkSession>().Mode();
    return Net::Manager::Instance() && (mode == SessionMode::Server || mode == SessionMode::Host);
}

Ref<IRoomMember> MemberOf(const Net::Connection& sender) {
    const Ref<Net::Identity>& player = sender.Player();
    return player ? player->GetNode().Get<IRoomMember>() : nullptr;
}

} // namespace Networking
