/*
 * Resolves which networked object a scene node stands for, and lets a member remove an object only
 * after its ownership is checked.
 */
#include "vr_input/network/network_source.h"

#include "engine/engine.h"
#include "engine/net/manager.h"

using namespace Engine;

namespace Networking {

Ref<Node> NetworkedSource(Node& source) {
    if (source.Get<Net::Identity>()) return source;
    const Ref<Node> parent = source.Parent();
    return parent && parent->Get<Net::Identity>() ? parent : nullptr;
}

bool Owns(const Net::Connection& member, const Ref<Node>& object) {
    const Ref<Net::Identity> identity = object ? object->Get<Net::Identity>() : nullptr;
    return identity && identity->IsOwnedBy(member);
}

void DespawnFor(const Net::Connection& sender, const Ref<Node>& object) {
    // Owns is false for an empty object, so this check also protects the dereferences below.
    if (!Owns(sender, object)) return Log::Warning("Connection {} may despawn only its own objects", sender.Id());
    Log::Info("{} destroyed on server", object->Name());
    Net::ActiveServer()->Despawn(*object);
}

} // namespace Networking
