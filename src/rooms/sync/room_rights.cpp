#include "rooms/sync/room_rights.h"

#include "engine/net/identity.h"
#include "vr_shell/components/avatar_visibility_handler.h"

using namespace Engine;

namespace Networking {

MemberRights RightsOf(const Net::Connection& sender) {
    if (sender.IsHost()) return MemberRights::Teacher;
    const Ref<Net::Identity>& player = sender.Player();
    const Ref<IRoomMember> member = player ? player->GetNode().Get<IRoomMember>() : nullptr;
    return member && member->IsStudent() ? MemberRights::Student : MemberRights::Observer;
}

} // namespace Networking
