#pragma once

#include "engine/net/wire.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

// State that the server sets and every member receives. Each is a member of a `Behaviour`, and its place among them is
// its place on the wire:
//
//     Net::Synced<bool> _lit{*this, [this](bool /*was*/, bool lit) { Show(lit); }};
namespace Engine::Net {

class Behaviour;

class SyncedField {
public:
    /// Stores what has been read. It is run only once the whole state has proved sound.
    using Update = std::function<void()>;

    SyncedField(const SyncedField&) = delete;
    SyncedField& operator=(const SyncedField&) = delete;

    virtual void WriteFull(Writer& writer) const = 0;
    virtual void WriteChanges(Writer& writer) { WriteFull(writer); }
    virtual Update ReadFull(Reader& reader) = 0;
    virtual Update ReadChanges(Reader& reader) { return ReadFull(reader); }

protected:
    enum class Kind { Collection, Variable };
    SyncedField(Behaviour& owner, Kind kind);
    ~SyncedField() = default;

    void NoteChange();
    /// On a host no update arrives, so hooks run when the value is set.
    static bool IsHost();

private:
    Behaviour& _owner;
    Kind _kind;
    std::size_t _bit;
};

template <class T>
class Synced final : public SyncedField {
public:
    /// Runs on clients for each new value, those of the full state too; on a host inside `Set`, but never within
    /// itself.
    using Hook = std::function<void(const T& was, const T& is)>;

    explicit Synced(Behaviour& owner, Hook onChanged = {}, T initial = {})
        : SyncedField(owner, Kind::Variable), _value(std::move(initial)), _onChanged(std::move(onChanged)) {}

    const T& Value() const { return _value; }
    /// For the server. Anywhere else it changes only this member's copy.
    void Set(T value) {
        if (value == _value) return;
        NoteChange();
        Store(std::move(value), IsHost());
    }

private:
    void WriteFull(Writer& writer) const override { writer.Write(_value); }
    Update ReadFull(Reader& reader) override {
        return [this, value = reader.Read<T>()] {
            if (value != _value) Store(value, true);
        };
    }
    void Store(T value, bool notify) {
        const T was = std::exchange(_value, std::move(value));
        if (!notify || !_onChanged || _inHook) return;
        struct Guard {
            bool& flag;
            ~Guard() { flag = false; }
        } guard{_inHook = true};
        _onChanged(was, T(_value));
    }

    T _value;
    Hook _onChanged;
    bool _inHook = false;
};

/// A dictionary that keeps its entries in the order in which they were added; a key that is set again keeps its place.
/// Members get all of it at the spawn, and then each change. Lookups walk the entries, so it is meant for some
/// hundreds.
template <class Key, class Value>
class SyncedMap final : public SyncedField {
public:
    using Entry = std::pair<Key, Value>;

    explicit SyncedMap(Behaviour& owner) : SyncedField(owner, Kind::Collection) {}

    /// In the order of addition.
    const std::vector<Entry>& Entries() const { return _entries; }
    /// Null if the key is absent.
    const Value* Find(const Key& key) const {
        const auto found = Position(key);
        return found == _entries.end() ? nullptr : &found->second;
    }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }
    std::size_t Size() const { return _entries.size(); }

    /// The three are for the server. `Add` throws a `std::invalid_argument` if the key is there already.
    void Add(const Key& key, const Value& value) {
        if (Contains(key)) throw std::invalid_argument("An entry with the same key has already been added");
        Record({key, {value}});
    }
    void Set(const Key& key, const Value& value) { Record({key, {value}}); }
    void Remove(const Key& key) {
        if (Contains(key)) Record({key, {}});
    }

private:
    /// The key, with its new value or with none.
    using Change = std::pair<Key, std::vector<Value>>;

    auto Position(const Key& key) const { return std::ranges::find(_entries, key, &Entry::first); }
    void Record(const Change& change) {
        Apply(_entries, change);
        _changes.push_back(change);
        NoteChange();
    }
    static void Apply(std::vector<Entry>& entries, const Change& change) {
        const auto found = std::ranges::find(entries, change.first, &Entry::first);
        if (change.second.empty()) {
            if (found != entries.end()) entries.erase(found);
        } else if (found != entries.end()) {
            found->second = change.second.front();
        } else {
            entries.emplace_back(change.first, change.second.front());
        }
    }

    void WriteFull(Writer& writer) const override { writer.Write(_entries); }
    void WriteChanges(Writer& writer) override { writer.Write(std::exchange(_changes, {})); }
    Update ReadFull(Reader& reader) override {
        // A key twice would break the dictionary, so the list is taken as a run of settings.
        return [this, list = reader.Read<std::vector<Entry>>()] {
            _entries.clear();
            for (const Entry& entry : list) Apply(_entries, {entry.first, {entry.second}});
        };
    }
    Update ReadChanges(Reader& reader) override {
        return [this, changes = reader.Read<std::vector<Change>>()] {
            for (const Change& change : changes) Apply(_entries, change);
        };
    }

    std::vector<Entry> _entries;
    std::vector<Change> _changes;
};

} // namespace Engine::Net
