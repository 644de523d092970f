#include "rooms/sync/room_rights.h"

#include "engine/net/identity.h"

using namespace Engine;

namespace Networking {

MemberRights RightsOf(const Net::Connection& sender) {
    if (sender.IsHost()) return MemberRights::Teacher;
    const Ref<IRoomMember> member = MemberOf(sender);
    return member && member->IsStudent() ? MemberRights::Student : MemberRights::Observer;
}

Ref<IRoomMember> MemberOf(const Net::Connection& sender) {
    const Ref<Net::Identity>& player = sender.Player();
    return player ? player->GetNode().Get<IRoomMember>() : nullptr;
}

} // namespace Networking
