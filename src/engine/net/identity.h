#pragma once

#include "engine/net/protocol.h"
#include "engine/scene/node.h"

namespace Engine::Net {

class Behaviour;
class Connection;

/// Makes its node a networked object: the same thing on every member of a room, with the `Behaviour`s on that node.
///
/// A scene adds one with a key that is unique in the scene, and the server spawns it by itself. An object made from a
/// template gets its own from `Manager::Instantiate`.
class Identity final : public Component {
public:
    enum class Origin { Scene, Template };
    explicit Identity(std::string key, Origin origin = Origin::Scene) : _key(std::move(key)), _origin(origin) {}

    /// 0 unless it is spawned.
    ObjectId Id() const { return _id; }
    /// Whether it runs on this program's server, and on its client. On a host it does both.
    bool IsServer() const { return _onServer; }
    bool IsClient() const { return _onClient; }
    /// Whether this program's client owns it, and whether it is that client's player.
    bool IsOwned() const { return _owned; }
    bool IsLocalPlayer() const { return _localPlayer; }
    /// Known on the server only. Empty for an object that is the server's.
    const Ref<Connection>& Owner() const { return _owner; }
    bool IsOwnedBy(const Connection& member) const { return _owner == &member; }
    /// The node's networked components, in their order on the node, once it has been spawned.
    const std::vector<Ref<Behaviour>>& Behaviours() const { return _behaviours; }

private:
    friend class Behaviour;
    friend class Client;
    friend class Server;

    void OnDestroy() override;

    void Bind(ObjectId id);
    void StartServer();
    void StartClient(const SpawnMessage& spawn);
    /// Lets the behaviours have their frames.
    void Wake();
    /// Takes it out of the room: a scene's object waits for the next, and any other is destroyed.
    void Retire();
    void RunHook(void (Behaviour::*hook)());

    std::vector<StatePart> FullState() const;
    std::vector<StatePart> TakeChanges();
    void ApplyFullState(const std::vector<StatePart>& parts);
    void ApplyChanges(const std::vector<StatePart>& parts);
    /// Throws a `WireError` if there is none.
    Behaviour& BehaviourAt(std::int32_t index) const;

    std::string _key;
    Origin _origin;
    ObjectId _id = 0;
    std::vector<Ref<Behaviour>> _behaviours;
    Ref<Connection> _owner;
    bool _onServer = false, _onClient = false, _owned = false, _localPlayer = false, _changed = false;
};

/// A node travels as the number of its `Identity`. One that has none, or that the reader does not know, arrives empty.
OSMIRA_DECLARE_CODEC(Ref<Node>);

} // namespace Engine::Net
