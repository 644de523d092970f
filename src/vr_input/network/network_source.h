#pragma once

#include "engine/engine.h"

namespace Engine::Net {
class Connection;
}

namespace Networking {

/// The networked object that stands for a hand or a rig in a room: the node itself, or else its parent. May be empty.
Ref<Node> NetworkedSource(Node& source);

/// On the server: whether `object` is spawned and belongs to that member.
bool Owns(const Net::Connection& member, const Ref<Node>& object);

/// On the server: destroys an object on all members, if the one who asks owns it.
void DespawnFor(const Net::Connection& sender, const Ref<Node>& object);

} // namespace Networking
