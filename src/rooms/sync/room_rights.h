#pragma once

#include "engine/net/connection.h"
#include "engine/scene/node.h"

#include <string>

/// Whose player object of a room this is.
class IRoomMember {
public:
    virtual ~IRoomMember() = default;
    virtual bool IsLocalPlayer() const = 0;
    virtual bool IsStudent() const = 0;
    /// The name that the room shows for the member; empty for one that has none.
    virtual std::string Name() const { return {}; }
};

namespace Networking {

/// What a member may change in a room, as the server sees its commands. The host's own client is the teacher; a member
/// whose player object says it is a student is a student; anyone else, an observer or one that has no player yet, only
/// watches.
enum class MemberRights { Teacher, Student, Observer };

MemberRights RightsOf(const Engine::Net::Connection& sender);
/// Whether this program runs the room's server, as its host or as a server alone: only then may it change what the
/// room shows.
bool HasAuthority();
/// The member's player object, as the server sees it; empty until it has one.
Engine::Ref<IRoomMember> MemberOf(const Engine::Net::Connection& sender);

} // namespace Networking
