/*
 * Carries a remote call both ways. To send, a call checks that its own side is active, wraps the
 * encoded arguments with the object's number, the component's index and its hash, and hands them
 * to the client or the server. On arrival those three values lead back to the call, which checks
 * its kind against the side it is on before it runs the receiver. `SendToMembers`, `SendToMember`
 * and `KeepPlace` first have the server send pending state changes, so that these go ahead of the
 * call.
 */
#include "engine/net/calls.h"

#include "engine/core/log.h"
#include "engine/net/manager.h"

namespace Engine::Net {

RemoteCall::RemoteCall(Behaviour& owner, CallName name, Kind kind, Receiver receive)
    : _owner(owner), _name(name), _hash(name.Hash()), _kind(kind), _receive(std::move(receive)) {
    // Within a component only the hash tells calls apart on the wire, so a clash must fail here,
    // before this call is listed. Calls of two components may share one, as the index differs.
    for (const RemoteCall* other : owner._calls)
        if (other->_hash == _hash)
            throw std::logic_error(fmt::format("{} and {} have the same hash", other->_name.name, name.name));
    owner._calls.push_back(this);
}

void RemoteCall::ReceiveOnServer(Connection& sender, ByteView arguments) const {
    // A refused call counts as a dropped message, of which only the first is logged.
    const bool refused = _kind == Kind::Broadcast || _kind == Kind::Targeted ||
                         (_kind == Kind::OwnerCommand && !_owner.GetIdentity()->IsOwnedBy(sender));
    if (!refused) return _receive(sender, arguments);
    if (!sender.CountDropped()) return;
    if (_kind == Kind::Broadcast) return Log::Error("RPC {} called on server.", _name.name);
    if (_kind == Kind::Targeted) return Log::Error("TargetRPC {} called on server.", _name.name);
    Log::Warning("Refused {}: connection {} does not own \"{}\"", _name.name, sender.Id(), _owner.GetNode().Name());
}

void RemoteCall::ReceiveOnClient(Connection& server, ByteView arguments) const {
    if (_kind != Kind::OwnerCommand && _kind != Kind::OpenCommand) return _receive(server, arguments);
    if (server.CountDropped()) Log::Error("Command {} called on client.", _name.name);
}

void RemoteCall::SendToServer(Bytes arguments) const {
    Client* client = ActiveClient();
    if (!client || !_owner.IsClient()) return Log::Warning("{} called when client was not active", _name.name);
    client->Send(Envelope(std::move(arguments)));
}

void RemoteCall::SendToMembers(To audience, Bytes arguments) const {
    Server* server = ActiveServer();
    if (!server || !_owner.IsServer()) return Log::Warning("{} called when server was not active", _name.name);
    const Identity& object = *_owner.GetIdentity();
    server->SendChanges();
    // Packed once for all receivers. The pointer names the member to leave out, null for none.
    server->SendToReady(Pack(Envelope(std::move(arguments))), audience == To::All ? nullptr : object.Owner().Get());
}

void RemoteCall::SendToMember(Connection& member, Bytes arguments) const {
    Server* server = ActiveServer();
    if (!server || !_owner.IsServer()) return Log::Warning("{} called when server was not active", _name.name);
    server->SendChanges();
    if (member.IsReady()) member.Send(Envelope(std::move(arguments)));
}

std::optional<std::uint64_t> RemoteCall::KeepPlace(Connection& member) const {
    Server* server = ActiveServer();
    if (!server || !_owner.IsServer()) {
        Log::Warning("{} called when server was not active", _name.name);
        return std::nullopt;
    }
    // What changed before the question goes ahead of the answer.
    server->SendChanges();
    // From here on, whatever is sent to this member waits until the place is filled.
    return member.IsReady() ? std::optional(member.Reserve()) : std::nullopt;
}

void RemoteCall::SendInPlace(Connection& member, std::uint64_t place, Bytes arguments) const {
    // Without an identity there is no object to address, but the place must still be given up, or
    // the messages behind it would stay held.
    if (!_owner.GetIdentity()) return member.Fill(place, {});
    member.Fill(place, Pack(Envelope(std::move(arguments))));
}

CallMessage RemoteCall::Envelope(Bytes arguments) const {
    return {_owner.NetworkId(), _owner._index, _hash, std::move(arguments)};
}

} // namespace Engine::Net
