/*
 * Gives each synchronised field its bit in its owner's change mask, and marks that bit when the
 * field changes.
 */
#include "engine/net/synced.h"

#include "engine/net/behaviour.h"
#include "engine/net/session.h"
#include "engine/scene/world.h"

namespace Engine::Net {

SyncedField::SyncedField(Behaviour& owner, Kind kind) : _owner(owner), _kind(kind) {
    std::vector<SyncedField*>& fields = kind == Kind::Collection ? owner._collections : owner._variables;
    // Collections and variables are counted apart, so the first of each kind gets bit 0 of its own
    // mask.
    _bit = fields.size();
    if (_bit >= 64) throw std::logic_error("A component's mask has room for 64 synchronised fields");
    fields.push_back(this);
}

void SyncedField::NoteChange() {
    _owner.NoteChange(_kind == Kind::Collection ? _owner._changedCollections : _owner._changedVariables, _bit);
}

bool SyncedField::IsHost() {
    return Service<NetworkSession>().IsHost();
}

} // namespace Engine::Net
