#pragma once

#include "engine/scene/node.h"

namespace Engine::Net {
class Connection;
}

namespace Networking {

/// The networked object that stands for a hand or a rig in a room: the node itself, or else its parent. May be empty.
Engine::Ref<Engine::Node> NetworkedSource(Engine::Node& source);

/// On the server: whether `object` is spawned and belongs to that member.
bool Owns(const Engine::Net::Connection& member, const Engine::Ref<Engine::Node>& object);

/// On the server: destroys an object on all members, if the one who asks owns it.
void DespawnFor(const Engine::Net::Connection& sender, const Engine::Ref<Engine::Node>& object);

} // namespace Networking
