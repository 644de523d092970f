/*
 * Turns calls on the shared module interfaces into calls of plain functions that take ids and
 * values rather than object references. In the fade and hide modules a change passes through
 * `Detail`, which casts each object to `Item` and takes its id, and then goes to the operation for
 * one or for several; the level and systems modules pass their arguments on as they are. The
 * classes keep no state of their own beside the wrapped module and the operations, so nothing in
 * them has to be refreshed when a broadcast arrives.
 */
#pragma once

#include "anatomy_data/modules/module_interfaces.h"

#include <functional>

// The room's stand-ins for modules that both editions share. Each reads the single player's module that it wraps, and
// hands every change to an operation that tells the room; the change itself comes back as the room's broadcast, so a
// read right after a change still gives the old state. An operation that is not given leaves that change undone. The
// networked module provider owns them.
namespace Networking::Modules {

namespace Detail {

/// The id that the room knows a view by. Throws `std::invalid_argument` for one that is not of the edition's kind.
template <class Item, class Interface>
std::int32_t IdOf(Interface& object) {
    // Checked at run time, as an object may implement the interface without being an `Item`. Where
    // `Interface` is `Item` itself, as from `SetItemsFaded`, the cast always succeeds.
    auto* item = dynamic_cast<Item*>(&object);
    if (!item) throw std::invalid_argument("The room knows only structures of this edition");
    return Utilities::GetId(*item);
}

// Collects the ids in the order of the list, duplicates included. Empty references are skipped, so
// the result can be shorter than the input: of three references with the second empty, the ids of
// the first and the third come back. One object of the wrong kind throws out of the whole call, so
// no operation gets part of a list.
template <class Item, class Interface>
std::vector<std::int32_t> IdsOf(const std::vector<Engine::Ref<Interface>>& objects) {
    std::vector<std::int32_t> ids;
    for (const Engine::Ref<Interface>& object : objects)
        if (object) ids.push_back(IdOf<Item>(*object));
    return ids;
}

} // namespace Detail

template <class Item>
class NetworkFadeModule final : public ::Modules::ITypedFadeModule<Item> {
public:
    using Interfaces = ::Modules::InterfaceList<::Modules::ITypedFadeModule<Item>, ::Modules::IFadeModule>;
    using One = std::function<void(std::int32_t, bool)>;
    using Several = std::function<void(const std::vector<std::int32_t>&, bool)>;

    // `fadeModule` must not be null, as the reads use it without a check; `one` and `several` may
    // each be empty on their own.
    NetworkFadeModule(std::shared_ptr<::Modules::ITypedFadeModule<Item>> fadeModule, One one, Several several)
        : _fadeModule(std::move(fadeModule)), _one(std::move(one)), _several(std::move(several)) {}

    std::vector<Engine::Ref<::Modules::IFadeable>> FadedObjects() const override { return _fadeModule->FadedObjects(); }
    std::vector<Engine::Ref<Item>> FadedItems() const override { return _fadeModule->FadedItems(); }
    void SetFaded(::Modules::IFadeable& fadeable, bool value) override {
        // The operation is tested before the id is taken, so without one even an object of the
        // wrong kind raises no exception.
        if (_one) _one(Detail::IdOf<Item>(fadeable), value);
    }
    void SetFaded(const std::vector<Engine::Ref<::Modules::IFadeable>>& objects, bool value) override {
        // Called even when no id is left, so `_several` must cope with an empty list.
        if (_several) _several(Detail::IdsOf<Item>(objects), value);
    }
    void SetItemFaded(Item& item, bool value) override { SetFaded(item, value); }
    void SetItemsFaded(const std::vector<Engine::Ref<Item>>& items, bool value) override {
        if (_several) _several(Detail::IdsOf<Item>(items), value);
    }

private:
    std::shared_ptr<::Modules::ITypedFadeModule<Item>> _fadeModule;
    One _one;
    Several _several;
};

// The same scheme as `NetworkFadeModule`, for hiding: a single object goes to `_one`, a list to
// `_several` in one call.
template <class Item>
class NetworkHideModule final : public ::Modules::ITypedHideModule<Item> {
public:
    using Interfaces = ::Modules::InterfaceList<::Modules::ITypedHideModule<Item>, ::Modules::IHideModule>;
    using One = std::function<void(std::int32_t, bool)>;
    using Several = std::function<void(const std::vector<std::int32_t>&, bool)>;

    NetworkHideModule(std::shared_ptr<::Modules::ITypedHideModule<Item>> hideModule, One one, Several several)
        : _hideModule(std::move(hideModule)), _one(std::move(one)), _several(std::move(several)) {}

    std::vector<Engine::Ref<::Modules::IHideable>> HiddenObjects() const override {
        return _hideModule->HiddenObjects();
    }
    std::vector<Engine::Ref<Item>> HiddenItems() const override { return _hideModule->HiddenItems(); }
    void SetHidden(::Modules::IHideable& hideable, bool value) override {
        if (_one) _one(Detail::IdOf<Item>(hideable), value);
    }
    void SetHidden(const std::vector<Engine::Ref<::Modules::IHideable>>& objects, bool value) override {
        if (_several) _several(Detail::IdsOf<Item>(objects), value);
    }
    void SetItemHidden(Item& item, bool value) override { SetHidden(item, value); }
    // Cannot go through `SetHidden`, since a vector of `Item` references is not a vector of
    // `IHideable` references; `IdsOf` is instantiated for `Item` instead.
    void SetItemsHidden(const std::vector<Engine::Ref<Item>>& items, bool value) override {
        if (_several) _several(Detail::IdsOf<Item>(items), value);
    }

private:
    std::shared_ptr<::Modules::ITypedHideModule<Item>> _hideModule;
    One _one;
    Several _several;
};

class NetworkLevelModule final : public ::Modules::ILevelModule {
public:
    using Interfaces = ::Modules::InterfaceList<::Modules::ILevelModule>;
    using Update = std::function<void(Database::SystemType, std::int32_t)>;

    NetworkLevelModule(std::shared_ptr<::Modules::ILevelModule> levelModule, Update update)
        : _levelModule(std::move(levelModule)), _update(std::move(update)) {}

    const ::Modules::SystemLevels& SystemStructureLevels() const override {
        return _levelModule->SystemStructureLevels();
    }
    // A level equal to the present one is sent too: nothing is compared first.
    void UpdateStructureLevel(Database::SystemType system, std::int32_t level) override {
        if (_update) _update(system, level);
    }

private:
    std::shared_ptr<::Modules::ILevelModule> _levelModule;
    Update _update;
};

/// Its tasks end at once: a system is switched when the broadcast comes back, not when the request goes.
class NetworkSystemsModule final : public ::Modules::ISystemsModule {
public:
    using Interfaces = ::Modules::InterfaceList<::Modules::ISystemsModule>;
    using One = std::function<void(Database::SystemType, bool)>;
    using Several =
        std::function<void(const ::Modules::SystemList&, Database::DatabaseType, Database::LocationType, bool)>;
    using Database = std::function<void(::Database::DatabaseType)>;

    NetworkSystemsModule(std::shared_ptr<::Modules::ISystemsModule> systemsModule, One one, Several several,
                         Database database)
        : _systemsModule(std::move(systemsModule)),
          _one(std::move(one)),
          _several(std::move(several)),
          _database(std::move(database)) {}

    const ::Modules::SystemSet& ActiveSystems() const override { return _systemsModule->ActiveSystems(); }
    ::Database::DatabaseType ActiveDatabaseType() const override { return _systemsModule->ActiveDatabaseType(); }
    // The wrapped module's own observable; nothing in this class raises it when a request goes
    // out.
    Engine::Observable<::Modules::SystemsChange> SystemsSetActive() const override {
        return _systemsModule->SystemsSetActive();
    }
    const ::Modules::ReferenceCounts& InstanceCollectionReferenceCount() const override {
        return _systemsModule->InstanceCollectionReferenceCount();
    }
    // Not a coroutine: `_one` has run before the return, and an exception from it reaches the
    // caller directly, not through the task.
    Engine::Task<> SetSystemActiveAsync(::Database::SystemType system, bool value) override {
        if (_one) _one(system, value);
        return Engine::Task<>();
    }
    // `systems` lives only for this call and the operation gets it by reference, so one that
    // defers its work must copy the list.
    Engine::Task<> SetSystemsActiveAsync(::Modules::SystemList systems, ::Database::DatabaseType database,
                                         ::Database::LocationType location, bool value) override {
        if (_several) _several(systems, database, location, value);
        return Engine::Task<>();
    }
    Engine::Task<> ToggleDatabaseTypeAsync(::Database::DatabaseType database) override {
        if (_database) _database(database);
        return Engine::Task<>();
    }

private:
    std::shared_ptr<::Modules::ISystemsModule> _systemsModule;
    One _one;
    Several _several;
    Database _database;
};

} // namespace Networking::Modules
