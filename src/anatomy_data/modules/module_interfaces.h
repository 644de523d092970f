/*
 * Declares the interfaces through which systems, levels, selection, hiding, fading and subpart
 * types are changed and read. Several concerns come in two layers: a general interface that knows
 * no concrete classes, and a template that works on the collections or items of one edition.
 * Changes to systems and collections are announced through observables, while activating systems
 * returns a task, because it may finish later.
 */
#pragma once

#include "anatomy_data/database/anatomy_database_interfaces.h"
#include "anatomy_data/modules/item_interfaces.h"
#include "anatomy_data/modules/module_provider.h"
#include "engine/reactive/subject.h"
#include "engine/tasks/task.h"

#include <tsl/ordered_set.h>

/// The ways in which the shown anatomy is changed: one interface for each concern.
namespace Modules {

using SystemList = std::vector<Database::SystemType>;
using SystemSet = tsl::ordered_set<Database::SystemType>;
using SystemLevels = tsl::ordered_map<Database::SystemType, std::int32_t>;
/// How many activations need each model part, by its spawnable id.
using ReferenceCounts = tsl::ordered_map<std::string, std::int32_t>;

// Virtual inheritance leaves one shared `IModule` and one shared `IAnatomyDatabase` base, however
// many paths lead to them.
class IAnatomyDatabaseModule : public virtual IModule, public virtual Database::IAnatomyDatabase {};

// One event covers a whole list of systems. Set every field: an omitted enumeration becomes 0,
// which means `Male` and `HandLeft`, not `None`.
struct SystemsChange {
    SystemList systems;
    Database::DatabaseType databaseType;
    Database::LocationType locationType;
    bool active;
};

class ISystemsModule : public virtual IModule {
public:
    virtual const SystemSet& ActiveSystems() const = 0;
    virtual Database::DatabaseType ActiveDatabaseType() const = 0;
    virtual Engine::Task<> SetSystemActiveAsync(Database::SystemType systemType, bool value) = 0;
    // The list is taken by value, so the task can keep its own while the caller's changes or goes
    // away.
    virtual Engine::Task<> SetSystemsActiveAsync(SystemList systems, Database::DatabaseType databaseType,
                                                 Database::LocationType locationType, bool value) = 0;
    virtual Engine::Task<> ToggleDatabaseTypeAsync(Database::DatabaseType databaseType) = 0;
    virtual Engine::Observable<SystemsChange> SystemsSetActive() const = 0;
    // A part that two activations need has a count of 2, so it is still needed when one of them
    // ends.
    virtual const ReferenceCounts& InstanceCollectionReferenceCount() const = 0;
};

// `active` is true for a collection that has appeared and false for one that has disappeared.
template <class Collection>
struct CollectionChange {
    Engine::Ref<Collection> collection;
    bool active;
};

/// `Collection` is an `ISystemPart`.
template <class Collection>
class ITypedSystemsModule {
public:
    virtual ~ITypedSystemsModule() = default;
    virtual const ReferenceCounts& InstanceCollectionReferenceCount() const = 0;
    virtual Engine::Task<> SetSystemsActiveAsync(SystemList systems, Database::DatabaseType databaseType,
                                                 Database::LocationType locationType) = 0;
    // Unlike activation this returns no task, so a caller has nothing to await.
    virtual void SetSystemsInactive(const SystemList& systems, Database::DatabaseType databaseType,
                                    Database::LocationType locationType) = 0;
    /// Once for each collection that appears or disappears.
    virtual Engine::Observable<CollectionChange<Collection>> InstanceCollectionSetActive() const = 0;
};

class ILevelModule : public virtual IModule {
public:
    virtual const SystemLevels& SystemStructureLevels() const = 0;
    virtual void UpdateStructureLevel(Database::SystemType system, std::int32_t level) = 0;
};

/// `Collection` is an `ILevelableCollection` of `Item`, which is an `ILevelable`.
template <class Collection, class Item>
class ITypedLevelModule {
public:
    virtual ~ITypedLevelModule() = default;
    // `LevelModule` takes a structure away if its level is below `level`: at 3, a structure of
    // level 2 goes and one of level 3 stays.
    virtual void UpdateStructureLevel(const std::vector<Engine::Ref<Collection>>& instanceCollections,
                                      Database::SystemType systemType, std::int32_t level) = 0;
    // `LevelModule` leaves the whole collection as it is if even one of its systems has no levels.
    virtual void ResetStructureLevel(Collection& instanceCollection) = 0;
};

/// `Item` is an `ISelectable`.
template <class Item>
class ISelectionModule : public virtual IModule {
public:
    virtual Engine::Ref<Item> SelectedObject() const = 0;
    // A `Ref` can be empty, whereas the single-item setters for hiding and fading take a reference
    // and so need an existing object.
    virtual void SetSelectedObject(Engine::Ref<Item> item) = 0;
};

class IHideModule : public virtual IModule {
public:
    virtual std::vector<Engine::Ref<IHideable>> HiddenObjects() const = 0;
    virtual void SetHidden(IHideable& hideable, bool value) = 0;
    virtual void SetHidden(const std::vector<Engine::Ref<IHideable>>& objects, bool value) = 0;
};

// The setters have names of their own because a `SetHidden` declared here would hide both
// inherited overloads. The lists need their own methods as well: a vector of `Ref<Item>` does not
// convert to a vector of `Ref<IHideable>`.
template <class Item>
class ITypedHideModule : public virtual IHideModule {
public:
    virtual std::vector<Engine::Ref<Item>> HiddenItems() const = 0;
    virtual void SetItemHidden(Item& item, bool value) = 0;
    virtual void SetItemsHidden(const std::vector<Engine::Ref<Item>>& items, bool value) = 0;
};

class IFadeModule : public virtual IModule {
public:
    virtual std::vector<Engine::Ref<IFadeable>> FadedObjects() const = 0;
    virtual void SetFaded(IFadeable& fadeable, bool value) = 0;
    virtual void SetFaded(const std::vector<Engine::Ref<IFadeable>>& objects, bool value) = 0;
};

// Follows the same split as `ITypedHideModule`, for the same reasons.
template <class Item>
class ITypedFadeModule : public virtual IFadeModule {
public:
    virtual std::vector<Engine::Ref<Item>> FadedItems() const = 0;
    virtual void SetItemFaded(Item& item, bool value) = 0;
    virtual void SetItemsFaded(const std::vector<Engine::Ref<Item>>& items, bool value) = 0;
};

class ISubpartTypeModule : public virtual IModule {
public:
    // `None` is a possible answer and stands for no colour channel.
    virtual Database::SubpartType ActiveSubpartType() const = 0;
    virtual void SetSubpartType(Database::SubpartType subpartType) = 0;
};

class ISystemInfoModule : public virtual IModule {
public:
    /// In megabytes.
    virtual std::int32_t SystemMemorySize() const = 0;
    // The signal carries no value; it tells only that memory has run low.
    virtual Engine::Observable<> LowMemory() const = 0;
};

} // namespace Modules
