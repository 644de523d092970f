#pragma once

#include "engine/net/identity.h"

namespace Engine::Net {

class RemoteCall;
class SyncedField;

/// A component of a networked object, beside its `Identity`. Its remote calls (calls.h) and synchronised state
/// (synced.h) are members of the subclass, and announce themselves as they are constructed.
///
/// It stays disabled until its object is spawned. Then come `OnStartServer`, the full state, `OnStartClient`,
/// `OnStartLocalPlayer` and the first frame, each where it applies.
class Behaviour : public Component {
public:
    /// Empty until the object is first spawned.
    const Ref<Identity>& GetIdentity() const { return _identity; }
    ObjectId NetworkId() const { return _identity ? _identity->Id() : 0; }
    bool IsServer() const { return _identity && _identity->IsServer(); }
    bool IsClient() const { return _identity && _identity->IsClient(); }
    /// On a server that is not a host, where no broadcast comes back.
    bool IsServerOnly() const;
    bool IsOwned() const { return _identity && _identity->IsOwned(); }
    bool IsLocalPlayer() const { return _identity && _identity->IsLocalPlayer(); }

    // This component's share of the object's state: its collections, then its variables.

    Bytes FullState() const;
    bool HasChanges() const { return _changedCollections || _changedVariables; }
    Bytes TakeChanges();
    /// Both throw a `WireError`, with nothing changed, for bytes that do not fit.
    void ApplyFullState(ByteView state);
    void ApplyChanges(ByteView changes);

protected:
    Behaviour() { SetEnabled(false); }

    virtual void OnStartServer() {}
    virtual void OnStartClient() {}
    virtual void OnStartLocalPlayer() {}
    /// The object is despawned, or the room has ended for this member. Its node and children are still whole.
    virtual void OnLeaveRoom() {}

private:
    friend class Client;
    friend class Identity;
    friend class RemoteCall;
    friend class Server;
    friend class SyncedField;
    enum class Form { Full, Changes };

    void Bind(Identity& identity, std::uint8_t index);
    void NoteChange(std::uint64_t& mask, std::size_t bit);
    void Apply(ByteView bytes, Form form);
    /// Throws a `WireError` if there is none.
    const RemoteCall& CallWithHash(std::int32_t hash) const;

    Ref<Identity> _identity;
    std::uint8_t _index = 0;
    std::vector<const RemoteCall*> _calls;
    std::vector<SyncedField*> _collections, _variables;
    std::uint64_t _changedCollections = 0, _changedVariables = 0;
};

} // namespace Engine::Net
