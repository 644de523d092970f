/*
 * Switches anatomy systems, locations and database types in the scene and records the outcome in
 * the model. Parts are loaded first, then turned on or off through the systems module, and the
 * model's active flags are written last, because the earlier steps still read the old state from
 * them. Looks of whole systems and edits to single items go to the views and into the model
 * together, so that a later reset can find what to undo. Systems may share groups and structures,
 * so clearing a fade or turning a system off first checks whether another system still holds on to
 * the shared piece. The asynchronous operations suspend between frames with the model half way,
 * which is why one has to finish before the next starts.
 */
#include "anatomy/presenter/inner_anatomy_presenter.h"

#include "engine/tasks/waits.h"

using namespace Engine;

namespace KTDatabase::Presenters {
namespace {

namespace Helpers = Database::AnatomyDatabaseHelpers;
using Database::AnatomyItem;
using Database::ItemList;
using ItemSet = VR::Models::VrAnatomyModel::ItemSet;

/// How many structures are given their views in one frame, roughly.
constexpr std::size_t ViewsPerFrame = 150;

bool Contains(const Modules::SystemList& systems, Database::SystemType system) {
    return std::ranges::find(systems, system) != systems.end();
}

// Repeats do no harm: inserting an item that is there already, or erasing one that is not, leaves
// the set as it was.
void Record(ItemSet& record, const ItemList& items, bool value) {
    for (const AnatomyItem* item : items) {
        if (value)
            record.insert(item);
        else
            record.erase(item);
    }
}

// The copy lets a reset walk the items while the setters that it calls erase them from the record
// itself.
ItemList ListOf(const ItemSet& items) {
    return {items.begin(), items.end()};
}

} // namespace

AnatomyPresenter::AnatomyPresenter(const Database::IAnatomyDatabase& anatomyDatabase,
                                   InstanceProvider& instanceProvider, bool locationsEnabled)
    : _anatomyDatabase(anatomyDatabase),
      _instanceProvider(instanceProvider),
      _locationsEnabled(locationsEnabled),
      _systemsModule(instanceProvider, anatomyDatabase, locationsEnabled) {
    // A system may be offered in several database types; `try_emplace` keeps the one model made
    // for it first. `ModelOf` throws for a system that has no entry here, so callers must stay
    // within these ids or test for them.
    for (const DatabaseType type : anatomyDatabase.GetAvailableDatabaseTypes())
        for (const Database::AnatomySystem* system : anatomyDatabase.GetAvailableSystems(type))
            _model.AnatomySystemModels.try_emplace(system->Id, SystemModel{.SystemType = system->Id});
    // Comes in the constructor's body, when the level module that the handler uses has been built.
    InstanceCollectionSetActive().Subscribe(std::bind_front(&AnatomyPresenter::OnCollectionSetActive, this));
}

AnatomyPresenter::~AnatomyPresenter() = default;

Observable<Modules::CollectionChange<AnatomyPresenter::ItemCollection>>
AnatomyPresenter::InstanceCollectionSetActive() const {
    return _systemsModule.InstanceCollectionSetActive();
}

// Keeps `_shown` in step with the systems module. The structure level is reset on the way in and
// on the way out alike.
void AnatomyPresenter::OnCollectionSetActive(const Modules::CollectionChange<ItemCollection>& change) {
    if (change.active)
        _shown.insert(change.collection);
    else
        _shown.erase(change.collection);
    _levelModule.ResetStructureLevel(*change.collection);
}

// Look-ups.

Ref<AnatomyPresenter::ItemView> AnatomyPresenter::GetView(const AnatomyItem& item) const {
    // Without a system group there is no part to look in, and the look-up ends here. The view is
    // found by string id, so records with the same string id in one part lead to the same view.
    if (!item.SystemGroup) return nullptr;
    const auto collection = Utilities::InstanceProviderExtensions::GetSystemGroupInstanceCollectionForLocation(
        _instanceProvider, *item.SystemGroup, item.LocationType);
    return collection ? collection->GetInstance(item.StringId) : nullptr;
}

// Several records may share a view, and the set lets each view through once, in the order of first
// appearance: three records of which the first two share a view give two views.
std::vector<Ref<AnatomyPresenter::ItemView>> AnatomyPresenter::ViewsOf(const ItemList& items) const {
    tsl::ordered_set<Ref<ItemView>> views;
    for (const AnatomyItem* item : items)
        if (const Ref<ItemView> view = GetView(*item)) views.insert(view);
    return {views.begin(), views.end()};
}

// Takes the type as an argument because, during a change of type, `Activate` asks about the new
// one while the model still holds the old. A system without data in that type counts as not
// levelable.
bool AnatomyPresenter::IsLevelable(SystemType system, DatabaseType type) const {
    const Database::AnatomySystem* data = _anatomyDatabase.GetSystemData(system, type);
    return data && Helpers::IsLevelable(*data);
}

ObjectSpawner::SpawnableIds AnatomyPresenter::SpawnableIdsOf(const SystemList& systems, DatabaseType type,
                                                             LocationType location) const {
    // With locations disabled the location is left out altogether, whatever value the model holds.
    return Modules::SpawnableIdsOfSystems(_anatomyDatabase, systems, type,
                                          _locationsEnabled ? std::optional(location) : std::nullopt);
}

std::vector<Ref<AnatomyPresenter::ItemCollection>> AnatomyPresenter::CollectionsOf(SystemType system) const {
    auto collections =
        _instanceProvider.GetInstances(SpawnableIdsOf({system}, _model.ActiveDatabaseType, _model.ActiveLocation));
    // The provider's answer can hold empty references, which callers of this method need not
    // expect.
    std::erase_if(collections, [](const Ref<ItemCollection>& collection) { return !collection; });
    return collections;
}

// Systems, locations and database types.

Task<> AnatomyPresenter::SetSystemsActiveAsync(SystemList systems, bool value) {
    // The systems module counts requests, so a second one in the same direction would spoil its counts.
    SystemList changing;
    // With A on and B off, a request to turn on {A, B, B} leaves {B}. The test against `changing`
    // is needed because `Active` does not change until the end, so the second B would pass the
    // other tests.
    for (const SystemType system : systems) {
        const bool available = _anatomyDatabase.IsSystemAvailable(system, _model.ActiveDatabaseType);
        // Availability is tested first, as it ensures that `ModelOf` finds an entry: the
        // constructor made one for each system available in some type.
        if (available && ModelOf(system).Active != value && !Contains(changing, system)) changing.push_back(system);
    }

    if (value) {
        co_await Load(changing, _model.ActiveDatabaseType, _model.ActiveLocation);
        co_await Activate(changing, _model.ActiveDatabaseType, _model.ActiveLocation);
    } else {
        co_await Deactivate(changing);
    }
    // Written after the work is done, so a failed load leaves the flags as they were.
    for (const SystemType system : changing) ModelOf(system).Active = value;
}

Task<> AnatomyPresenter::SetLocationAsync(LocationType location) {
    const DatabaseType type = _model.ActiveDatabaseType;
    // A location that no system of this type has, or `None`, is not refused: it turns all systems
    // off and is stored as `None`. An offered one starts with the skeleton alone, if the type has
    // it.
    const bool offered = location != LocationType::None &&
                         std::ranges::any_of(_anatomyDatabase.GetAvailableSystems(type), [&](const auto* system) {
                             return Helpers::HasLocation(*system, location);
                         });
    SystemList wanted;
    if (offered && _anatomyDatabase.IsSystemAvailable(SystemType::Skeletal, type)) wanted = {SystemType::Skeletal};
    co_await Replace(wanted, type, offered ? location : LocationType::None);
}

Task<> AnatomyPresenter::ToggleDatabaseTypeAsync(DatabaseType type) {
    SystemList kept = _model.ActiveSystems();
    // Tests against the type being switched to, so systems that it lacks drop out and the others
    // stay on. The location is carried over.
    std::erase_if(kept, [&](SystemType system) {
        return _locationsEnabled ? !_anatomyDatabase.IsSystemAvailableForLocation(system, type, _model.ActiveLocation)
                                 : !_anatomyDatabase.IsSystemAvailable(system, type);
    });
    co_await Replace(kept, type, _model.ActiveLocation);
}

Task<> AnatomyPresenter::Replace(SystemList systems, DatabaseType type, LocationType location) {
    // Loading comes first, so that the old parts stay in view meanwhile, and for good if it fails.
    co_await Load(systems, type, location);
    // Reads the old type and location from the model, so those two must not be overwritten before
    // this has finished.
    co_await Deactivate(_model.ActiveSystems());
    co_await Activate(systems, type, location);

    // Clearing comes before setting, so a system in both lists ends up active: going from {A, B}
    // to {B, C} leaves B and C.
    for (const SystemType system : _model.ActiveSystems()) ModelOf(system).Active = false;
    for (const SystemType system : systems) ModelOf(system).Active = true;
    _model.ActiveDatabaseType = type;
    _model.ActiveLocation = location;
}

// The lists are taken by value here and in the other coroutines, since a reference could outlive
// the caller's list across a suspension.
Task<> AnatomyPresenter::Load(SystemList systems, DatabaseType type, LocationType location) {
    for (const SystemType system : systems) co_await LoadParts(SpawnableIdsOf({system}, type, location));
}

Task<> AnatomyPresenter::LoadParts(ObjectSpawner::SpawnableIds ids) {
    // Parts that are loaded already cost neither a preload nor a frame; if none are left, no frame
    // is waited for.
    std::erase_if(ids, [this](const std::string& id) { return bool(_instanceProvider.GetInstance(id)); });
    co_await _instanceProvider.PreloadInstances(ids);

    // The first look-up of a part makes its views.
    std::size_t viewsThisFrame = ViewsPerFrame;
    // The count starts at the limit, so the first look-up waits for a new frame after the preload.
    // A part is never split: with parts of 100, 80 and 30 views, one frame takes 180 and the next
    // takes 30.
    for (const std::string& id : ids) {
        if (viewsThisFrame >= ViewsPerFrame) {
            viewsThisFrame = 0;
            co_await NextFrame();
        }
        if (const auto collection = _instanceProvider.GetInstance(id))
            viewsThisFrame += collection->GetAllInstances().size();
    }
    if (!ids.empty()) co_await NextFrame();
}

Task<> AnatomyPresenter::Activate(SystemList systems, DatabaseType type, LocationType location) {
    // One system a frame, as in `Deactivate`, so that no frame is late.
    for (const SystemType system : systems) {
        // The wait falls between systems, so a single system is switched without an extra frame.
        if (system != systems.front()) co_await NextFrame();
        co_await _systemsModule.SetSystemsActiveAsync({system}, type, location);
        ResetLook(system, type);
    }
}

Task<> AnatomyPresenter::Deactivate(SystemList systems) {
    const DatabaseType type = _model.ActiveDatabaseType;
    // Done once for the whole list, while the flags are still set. An edited item shared by two
    // systems that both go off is thereby reset, as neither counts as staying on.
    ResetEditedItems(systems);
    for (const SystemType system : systems) {
        if (system != systems.front()) co_await NextFrame();
        // Nothing else would put back what it has peeled from a group that it shares with a system without layers.
        if (ModelOf(system).CurrentStructureLevel > 1) UpdateStructureLevel(system, 1);
        // Type and location have to match those of the activation, because the module counts
        // requests.
        _systemsModule.SetSystemsInactive({system}, type, _model.ActiveLocation);
        ResetLook(system, type);
    }
}

void AnatomyPresenter::ResetLook(SystemType system, DatabaseType type) {
    // Only notes the level, 1 for a system with layers and 0 for one without; it redraws nothing,
    // so `Deactivate` restores the layers itself beforehand.
    ModelOf(system).CurrentStructureLevel = IsLevelable(system, type) ? 1 : 0;
    SetFaded(system, false);
    SetHighlighted(system, false);
}

// The look of whole systems.

void AnatomyPresenter::UpdateStructureLevel(SystemType system, std::int32_t level) {
    if (!IsLevelable(system, _model.ActiveDatabaseType)) return;
    _levelModule.UpdateStructureLevel(CollectionsOf(system), system, level);
    ModelOf(system).CurrentStructureLevel = level;
}

// The model keeps its level, so passing that level to `UpdateStructureLevel` brings the kept state
// back.
void AnatomyPresenter::ShowStructureLevel(SystemType system, std::int32_t level) {
    if (IsLevelable(system, _model.ActiveDatabaseType))
        _levelModule.UpdateStructureLevel(CollectionsOf(system), system, level);
}

void AnatomyPresenter::SetSubpartType(Database::SubpartType type) {
    _subpartModule.SetSubpartType(type);
    _model.ActiveSubpartType = type;
}

void AnatomyPresenter::SetFaded(SystemType system, bool value) {
    SetLook(system, value, &SystemModel::Faded, &ItemCollection::SetFaded);
}

void AnatomyPresenter::SetHighlighted(SystemType system, bool value) {
    SetLook(system, value, &SystemModel::Highlighted, &ItemCollection::SetHighlighted);
}

// Shared by fading and highlighting: `flag` picks the field of the model and `apply` the matching
// method of the part.
void AnatomyPresenter::SetLook(SystemType system, bool value, bool SystemModel::* flag,
                               void (ItemCollection::*apply)(bool)) {
    if (!_model.AnatomySystemModels.contains(system)) return;
    ModelOf(system).*flag = value;
    const Database::AnatomySystem* data = _anatomyDatabase.GetSystemData(system, _model.ActiveDatabaseType);
    // Without data in the active type the flag is still stored, but there are no groups to change.
    if (!data) return;

    for (const Database::SystemGroup* group : data->SystemGroups) {
        // If A and B share a group and both are faded, clearing A skips the group because B still
        // holds the fade; clearing B afterwards finds no holder and clears it. The system itself
        // is left out, as its flag has just been set.
        const auto holdsLook = [&](SystemType other) { return other != system && ModelOf(other).*flag; };
        if (std::ranges::any_of(group->SystemTypes, holdsLook)) continue;
        for (const auto& collection :
             Utilities::InstanceProviderExtensions::GetSystemGroupInstanceCollections(_instanceProvider, *group))
            if (collection) (*collection.*apply)(value);
    }
}

// Single items.

void AnatomyPresenter::SetHidden(const Ref<ItemView>& view, bool value) {
    if (!view) return;
    // Drops the highlight both when hiding and when showing.
    SetHighlighted(view, false);
    const AnatomyItem& item = *view->AnatomyItems().front();
    // Climbs from parent to parent until it meets an item that is not a subpart or has no parent,
    // and hides that view. The records of each view passed on the way are noted too, so a reset
    // reaches them all.
    if (item.ItemType == Database::ItemType::SubPart && item.Parent)
        SetHidden(GetView(*item.Parent), value);
    else
        view->SetHidden(value);
    Record(_model.HiddenAnatomyItems, view->AnatomyItems(), value);
}

void AnatomyPresenter::SetHighlighted(const Ref<ItemView>& view, bool value) {
    if (!view) return;
    view->SetHighlighted(value);
    Record(_model.HighlightedAnatomyItems, view->AnatomyItems(), value);
}

void AnatomyPresenter::SetDisassembled(const Ref<ItemView>& view, bool value, ItemView::UnfoldPlace place) {
    if (!view || view->AnatomyItems().front()->ItemType != Database::ItemType::DetailPart) return;
    view->SetDisassembled(value, place);
    Record(_model.DisassembledAnatomyItems, view->AnatomyItems(), value);
}

void AnatomyPresenter::SetHidden(const ItemList& items, bool value) {
    for (const Ref<ItemView>& view : ViewsOf(items)) SetHidden(view, value);
}

void AnatomyPresenter::SetHighlighted(const ItemList& items, bool value) {
    for (const Ref<ItemView>& view : ViewsOf(items)) SetHighlighted(view, value);
}

void AnatomyPresenter::SetDisassembled(const ItemList& items, bool value, ItemView::UnfoldPlace place) {
    for (const Ref<ItemView>& view : ViewsOf(items)) SetDisassembled(view, value, place);
}

// An item whose part has been released meanwhile has no view to clear its record, so the resets clear the rest.

void AnatomyPresenter::ResetHiddenItems() {
    // Goes through `SetHidden`, so these items lose any highlight as well.
    SetHidden(ListOf(_model.HiddenAnatomyItems), false);
    _model.HiddenAnatomyItems.clear();
}

void AnatomyPresenter::ResetHighlightedItems() {
    SetHighlighted(ListOf(_model.HighlightedAnatomyItems), false);
    _model.HighlightedAnatomyItems.clear();
}

void AnatomyPresenter::ResetEditedItems() {
    ResetHiddenItems();
    ResetHighlightedItems();
    SetDisassembled(ListOf(_model.DisassembledAnatomyItems), false);
    _model.DisassembledAnatomyItems.clear();
}

void AnatomyPresenter::ResetEditedItems(const SystemList& systems) {
    const auto staysOn = [&](const AnatomyItem* item) {
        // Systems that are going off still have `Active` set at this point, hence the second test.
        return ModelOf(item->SystemType).Active && !Contains(systems, item->SystemType);
    };
    const auto goingOff = [&](const ItemSet& record) {
        ItemList items = ListOf(record);
        std::erase_if(items, [&](const AnatomyItem* item) {
            const ItemList& twins = _anatomyDatabase.GetAnatomyItemsWithSameStringId(item->Id).at(item->StringId);
            // An item of A whose twin belongs to B is spared while B stays on, and reset if B is
            // off or goes off too.
            return !Contains(systems, item->SystemType) || std::ranges::any_of(twins, staysOn);
        });
        return items;
    };
    // The records are not cleared afterwards, unlike in the full reset, since they still hold the
    // edits of systems that stay on.
    SetHidden(goingOff(_model.HiddenAnatomyItems), false);
    SetHighlighted(goingOff(_model.HighlightedAnatomyItems), false);
    SetDisassembled(goingOff(_model.DisassembledAnatomyItems), false);
}

} // namespace KTDatabase::Presenters
