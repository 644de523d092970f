/*
 * Packs the synced fields of a behaviour into bytes and applies such bytes on the other side. A
 * full state holds every field; a set of changes starts each group with a mask of the fields that
 * follow. Both ends must have the same fields in the same order, since no names or types are sent
 * here.
 */
#include "engine/net/behaviour.h"

#include "engine/net/calls.h"
#include "engine/net/manager.h"
#include "engine/net/synced.h"

#include <fmt/format.h>

#include <utility>

namespace Engine::Net {
namespace {

// Bit n stands for field n, so a mask of 5 is followed by fields 0 and 2. One mask has room for 64
// fields.
void WriteChanged(Writer& writer, const std::vector<SyncedField*>& fields, std::uint64_t mask) {
    writer.Write(mask);
    for (std::size_t bit = 0; bit < fields.size(); ++bit)
        if (mask >> bit & 1) fields[bit]->WriteChanges(writer);
}

} // namespace

bool Behaviour::IsServerOnly() const {
    return IsServer() && !ActiveClient();
}

void Behaviour::Bind(Identity& identity, std::uint8_t index) {
    _identity = identity;
    _index = index;
    // Changes noted before there was an identity are passed on now, as NoteChange could not report
    // them then.
    identity._changed |= HasChanges();
}

void Behaviour::NoteChange(std::uint64_t& mask, std::size_t bit) {
    mask |= std::uint64_t(1) << bit;
    if (_identity) _identity->_changed = true;
}

Bytes Behaviour::FullState() const {
    Writer writer;
    for (const SyncedField* collection : _collections) collection->WriteFull(writer);
    for (const SyncedField* variable : _variables) variable->WriteFull(writer);
    return writer.Take();
}

Bytes Behaviour::TakeChanges() {
    Writer writer;
    // Reading a mask also clears it, so a change is taken once. Collections come before variables,
    // the order in which Apply reads them.
    WriteChanged(writer, _collections, std::exchange(_changedCollections, 0));
    WriteChanged(writer, _variables, std::exchange(_changedVariables, 0));
    return writer.Take();
}

void Behaviour::ApplyFullState(ByteView state) {
    Apply(state, Form::Full);
}

void Behaviour::ApplyChanges(ByteView changes) {
    Apply(changes, Form::Changes);
}

void Behaviour::Apply(ByteView bytes, Form form) {
    Reader reader(bytes);
    std::vector<SyncedField::Update> updates;
    for (const auto* fields : {&_collections, &_variables}) {
        // A full state carries no mask, so all bits are set to read every field.
        const std::uint64_t mask = form == Form::Full ? ~std::uint64_t(0) : reader.Read<std::uint64_t>();
        for (std::size_t bit = 0; bit < fields->size(); ++bit) {
            SyncedField& field = *(*fields)[bit];
            if (mask >> bit & 1)
                updates.push_back(form == Form::Full ? field.ReadFull(reader) : field.ReadChanges(reader));
        }
    }
    reader.ExpectEnd();
    // Updates run only after all the bytes have been read and the end checked, so an exception on
    // the way leaves them all unapplied.
    for (const SyncedField::Update& update : updates) update();
}

const RemoteCall& Behaviour::CallWithHash(std::int32_t hash) const {
    for (const RemoteCall* call : _calls)
        if (call->Hash() == hash) return *call;
    throw WireError(fmt::format("{} has no call {}", TypeName(typeid(*this)), hash));
}

} // namespace Engine::Net
