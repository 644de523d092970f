/*
 * Takes a node's behaviours into a room and out again. Bind collects and numbers them, StartServer
 * and StartClient set the roles and run the matching hooks, and Retire undoes both. State leaves
 * as parts tagged with a behaviour's index, and the Apply methods use that index to find the
 * receiver, so Bind has to come first.
 */
#include "engine/net/identity.h"

#include "engine/core/log.h"
#include "engine/net/behaviour.h"
#include "engine/net/manager.h"

#include <utility>

namespace Engine::Net {

void Identity::OnDestroy() {
    if (Server* server = ActiveServer(); server && _onServer) server->Despawn(GetNode());
}

void Identity::Bind(ObjectId id) {
    _id = id;
    _behaviours = GetNode().GetAll<Behaviour>();
    // The slot number is what BehaviourAt looks up for a part that arrives, so sender and receiver
    // must hold the behaviours in the same order.
    for (std::size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->Bind(*this, std::uint8_t(i));
}

void Identity::StartServer() {
    _onServer = true;
    RunHook(&Behaviour::OnStartServer);
}

void Identity::StartClient(const SpawnMessage& spawn) {
    _onClient = true;
    _owned = spawn.owned;
    _localPlayer = spawn.localPlayer;
    RunHook(&Behaviour::OnStartClient);
    if (_localPlayer) RunHook(&Behaviour::OnStartLocalPlayer);
    // Comes last, so the start hooks have run before the behaviours are enabled here.
    Wake();
}

void Identity::Wake() {
    for (const Ref<Behaviour>& behaviour : _behaviours)
        if (behaviour) behaviour->SetEnabled(true);
}

void Identity::Retire() {
    if (_id == 0) return;
    RunHook(&Behaviour::OnLeaveRoom);
    // Cleared after the hooks, so OnLeaveRoom still sees the id, the owner and the roles. With
    // `_onServer` false, the Destroy below does not make OnDestroy ask for another despawn.
    _id = 0;
    _owner = nullptr;
    _onServer = _onClient = _owned = _localPlayer = false;
    for (const Ref<Behaviour>& behaviour : _behaviours)
        if (behaviour) behaviour->SetEnabled(false);
    if (_origin == Origin::Template) GetNode().Destroy();
}

void Identity::RunHook(void (Behaviour::*hook)()) {
    for (const Ref<Behaviour>& behaviour : _behaviours)
        if (behaviour) Log::Guarded(GetNode().Name(), [&] { (*behaviour.*hook)(); });
}

std::vector<StatePart> Identity::FullState() const {
    std::vector<StatePart> parts;
    for (const Ref<Behaviour>& behaviour : _behaviours)
        if (behaviour) parts.push_back({behaviour->_index, behaviour->FullState()});
    return parts;
}

std::vector<StatePart> Identity::TakeChanges() {
    std::vector<StatePart> parts;
    // Reads and clears the flag in one step; an object without changes returns before its
    // behaviours are looked at.
    if (!std::exchange(_changed, false)) return parts;
    for (const Ref<Behaviour>& behaviour : _behaviours)
        if (behaviour && behaviour->HasChanges()) parts.push_back({behaviour->_index, behaviour->TakeChanges()});
    return parts;
}

void Identity::ApplyFullState(const std::vector<StatePart>& parts) {
    for (const StatePart& part : parts) BehaviourAt(part.component).ApplyFullState(part.bytes);
}

void Identity::ApplyChanges(const std::vector<StatePart>& parts) {
    for (const StatePart& part : parts) BehaviourAt(part.component).ApplyChanges(part.bytes);
}

Behaviour& Identity::BehaviourAt(std::int32_t index) const {
    // With three behaviours, 0 to 2 pass, while -1, 3 and an empty slot throw.
    if (index < 0 || std::size_t(index) >= _behaviours.size() || !_behaviours[index])
        throw WireError(fmt::format("\"{}\" has no networked component {}", GetNode().Name(), index));
    return *_behaviours[index];
}

void Codec<Ref<Node>>::Write(Writer& writer, const Ref<Node>& value) {
    const Ref<Identity> identity = value ? value->Get<Identity>() : nullptr;
    writer.Write(identity ? identity->Id() : ObjectId(0));
}

Ref<Node> Codec<Ref<Node>>::Read(Reader& reader) {
    return FindObject(reader.Read<ObjectId>());
}

} // namespace Engine::Net
