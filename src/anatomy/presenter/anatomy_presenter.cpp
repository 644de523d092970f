// Start-up, model loading and queries. The changes are in the files beside this one.

#include "anatomy/presenter/anatomy_presenter.h"

#include "anatomy/container/interactive_system_container.h"
#include "anatomy/presentation/info_buble_handler.h"
#include "anatomy/presenter/anatomy_relay.h"
#include "anatomy/presenter/loaded_anatomy.h"
#include "anatomy/presenter/snapshot_check.h"
#include "anatomy_data/current_content.h"
#include "anatomy_data/database/anatomy_database_helpers.h"
#include "foundation/application/osmira_application_controller.h"
#include "vr_input/interaction/interaction_presenter.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters {

namespace Helpers = Database::AnatomyDatabaseHelpers;
namespace Lookup = Utilities::InstanceProviderExtensions;
using VR::Models::AnatomyModel;

// Later members take references to earlier ones: the instance provider needs the database and both
// other providers, the presenter needs the instance provider, and the reactive model needs the
// presenter's state. C++ initialises members in the order of their declaration, so that order has
// to follow these dependencies.
AnatomyPresenter::Anatomy::Anatomy(const Setup& setup, bool locationsEnabled)
    : database({setup.educationLevel, setup.databaseTypes}, Service<Database::CurrentContent>().Databases()),
      meshProvider(ObjectSpawner::SpawnableDatabase(Service<Database::CurrentContent>().Pack())),
      instanceProvider(meshProvider, *setup.vrInstanceProviderSettings, materialProvider, database,
                       setup.objectDatabase),
      presenter(database, instanceProvider, locationsEnabled),
      reactiveModel(presenter.Model()) {
    // Builds the table now, and not in the frame that first shows a bone.
    database.GetSubpartDatabase().GetSubparts();
}

AnatomyPresenter::AnatomyPresenter(Setup setup) : _setup(std::move(setup)) {}

AnatomyPresenter::~AnatomyPresenter() {
    // Called in the destructor's body, while `_anatomy` and the other members still exist.
    EndLife();
}

// Starting.

void AnatomyPresenter::OnFirstFrame() {
    // A choice made by the room replaces the one in the setup. It has to be settled first, because
    // the anatomy is built with it and `StartModel` picks the model by it.
    if (Room()) _setup.locationsEnabled = Room()->RoomLocationsEnabled().value_or(_setup.locationsEnabled);
    _anatomy = std::make_unique<Anatomy>(_setup, LocationsEnabled());
    // In a room the networked presenter loads what the host shows; without one, each member loads its own.
    if (!ApplicationController::NetworkingActive() || !_setup.networkAnatomyPresenter) LoadModel(StartModel());
}

AnatomyModel AnatomyPresenter::StartModel() const {
    return LocationsEnabled() ? _setup.startModelLocations : _setup.startModel;
}

void AnatomyPresenter::SetStartModel(const AnatomyModel& model) {
    // Replaces both models, so that the choice holds with and without locations. `OnFirstFrame`
    // passes the model on by value, so a later call does not alter a load that it has begun.
    _setup.startModel = _setup.startModelLocations = model;
}

Task<> AnatomyPresenter::PreLoad() {
    // Sets the flag and tests its former value in one step. A second call returns at once, which
    // means that preloading has been started, not that it has finished.
    if (std::exchange(_preloadStarted, true)) co_return;
    ObjectSpawner::SpawnableIds ids;
    for (const DatabaseType type : _setup.databaseTypes) ids.push_back(GetFirstSpawnableId(type));
    co_await Built().instanceProvider.PreloadInstances(ids);
}

// Picks one model to stand for each body in the preload: for microanatomy the first of the first
// available system's first group, for the others the torso of the skeleton's first group.
std::string AnatomyPresenter::GetFirstSpawnableId(DatabaseType type) const {
    if (type == DatabaseType::Microanatomy) {
        const Database::AnatomySystem& first = *AnatomyDatabase().GetAvailableSystems(type).at(0);
        return Helpers::GetSpawnableIds(*first.SystemGroups.at(0)).at(0);
    }
    const Database::AnatomySystem* skeleton = GetSystemData(SystemType::Skeletal, type);
    // A type without a skeleton gives an empty id, which `PreLoad` passes on with the rest.
    return skeleton ? Helpers::GetSpawnableIdForLocation(*skeleton->SystemGroups.at(0), LocationType::Torso) : "";
}

Task<> AnatomyPresenter::LoadModel(AnatomyModel model) {
    try {
        // The model is captured by value, because the lambda may run after this call's caller has
        // gone on. Only a `FileError` is handled below; other exceptions reach whoever awaits the
        // task.
        co_await InTurn([this, model] { return ApplyModel(WithoutUnknown(model, AnatomyDatabase())); });
    } catch (const FileError& error) {
        // The view and the menu wait for this, and the other systems may be whole.
        _modelLoaded = true;
        Log::Error("The body cannot be shown: {}", error.what());
        if (const auto bubble = InfoBubleHandler::Instance()) bubble->DisplayModalInfoBubble("Anatomy_NotLoaded", 8s);
    }
}

Task<> AnatomyPresenter::ApplyModel(AnatomyModel model) {
    // Written before the first wait, so that whatever runs in the meantime already sees the new
    // location and body.
    State().ActiveLocation = model.SelectedLocation;
    State().ActiveDatabaseType = model.DatabaseType;
    co_await PreLoad();

    SystemList systems;
    for (const auto& system : model.ActiveSystems) systems.push_back(system.SystemType);
    // Awaited, so that the levels, fades and highlights below are applied after the systems have
    // been switched on.
    co_await Inner().SetSystemsActiveAsync(systems, true);
    for (const auto& system : model.ActiveSystems) UpdateStructureLevel(system.SystemType, system.Level);
    // Before ant mode, which puts the user in front of the container.
    if (LocationsEnabled()) co_await CenterOnActiveLocation();

    // Slicing and ant mode come first, because each clears some of what follows.
    if (model.Slice) SetSliceEnabled(true);
    SetSubpartType(model.SubPartType);
    if (model.AntManMode) SetAntModeEnabled(true, true);
    SetHidden(model.HiddenItems, true);
    SetHighlighted(model.HighlightedItems, true);
    for (const auto& system : model.ActiveSystems)
        if (system.Faded) SetFaded(system.SystemType, true);
    // A pass of its own, so that every system's fade has been set before the first highlight.
    for (const auto& system : model.ActiveSystems)
        if (system.Highlighted) SetHighlighted(system.SystemType, true);

    // Loads the interaction's model here only if that presenter neither loads it on start nor has
    // it already. It has to precede the unfolding below, which keeps items where they then stand.
    const Ref<InteractionPresenter> interaction = _setup.interactionPresenter;
    if (interaction && !interaction->LoadModelOnStart() && !interaction->ModelLoaded())
        interaction->LoadModel(interaction->ModelToLoad());
    // The moved items have just been put where they were kept, the unfolded ones before the eyes as they were then.
    Inner().SetDisassembled(ItemsOf(model.DisassembledItems), true, ItemView::UnfoldPlace::WhereItIs);
    // Set after the last step; until then `IsOfAnotherBody` makes no claim about any item.
    _modelLoaded = true;
}

// The state.

AnatomyPresenter::Anatomy& AnatomyPresenter::Built() const {
    // The accessors below go through here, so using them before `OnFirstFrame` has built the
    // anatomy throws a `std::logic_error` instead of following a null pointer. Code that may run
    // earlier asks `Initialized()` first, as `Model()` does.
    if (!_anatomy) throw std::logic_error("The anatomy presenter is not initialised yet");
    return *_anatomy;
}

AnatomyPresenter::InnerPresenter& AnatomyPresenter::Inner() const {
    return Built().presenter;
}

// Gives write access even from a const method, since the state lives behind a pointer. `Model()`
// hands out the read-only view.
VR::Models::VrAnatomyModel& AnatomyPresenter::State() const {
    return Inner().Model();
}

// Null before initialisation, where `State()` would throw, so callers can test the result.
VR::Models::IVrAnatomyModel* AnatomyPresenter::Model() const {
    return Initialized() ? &State() : nullptr;
}

VR::Models::ReactiveAnatomyModel& AnatomyPresenter::ReactiveModel() const {
    return Built().reactiveModel;
}

// Null for a system that has no entry. Like `State()`, it throws before the anatomy is built.
const VR::Models::AnatomySystemModel* AnatomyPresenter::GetSystemModel(SystemType system) const {
    const auto found = State().AnatomySystemModels.find(system);
    return found == State().AnatomySystemModels.end() ? nullptr : &found->second;
}

// False before initialisation instead of an exception, so it can be asked at any time.
bool AnatomyPresenter::AntModeEnabled() const {
    return Initialized() && State().AntModeEnabled;
}

bool AnatomyPresenter::SubPartRaycastEnabled() const {
    if (!Initialized()) return false;
    // The skeleton may be missing from the table, so the pointer is tested before its state is
    // read. All of the conditions must hold: the male body, a chosen subpart type and an active
    // skeleton.
    const auto* skeleton = GetSystemModel(SystemType::Skeletal);
    return ActiveDatabaseType() == DatabaseType::Male && ActiveSubpartType() != Database::SubpartType::None &&
           skeleton && skeleton->Active;
}

Observable<> AnatomyPresenter::StructureLevelChanged() const {
    Observable<> changes;
    // Merges one stream per system into a single signal. A reactive property first emits its
    // current value on subscription; `Skip(1)` drops that, so that subscribers hear only of later
    // changes.
    for (const auto& [type, system] : ReactiveModel().AnatomySystemModels())
        changes = changes.Merge(system.CurrentStructureLevel().Skip(1).SelectUnit());
    return changes;
}

Systems::InteractiveSystemContainer& AnatomyPresenter::InteractiveAnatomyContainer() const {
    return *_setup.interactiveSystemContainer;
}

const Node& AnatomyPresenter::ContainerNode() const {
    return InteractiveAnatomyContainer().GetNode();
}

// The content.

const Database::IAnatomyDatabase& AnatomyPresenter::AnatomyDatabase() const {
    return Built().database;
}

bool AnatomyPresenter::IsSystemAvailable(SystemType system, DatabaseType type) const {
    return AnatomyDatabase().IsSystemAvailable(system, type);
}

bool AnatomyPresenter::IsSystemAvailableForLocation(SystemType system, DatabaseType type, LocationType location) const {
    return AnatomyDatabase().IsSystemAvailableForLocation(system, type, location);
}

// Judged for the body that is active now, so the answer may differ after a change of database
// type.
bool AnatomyPresenter::ActiveGenderHasLocation(SystemType system, LocationType location) const {
    return IsSystemAvailableForLocation(system, ActiveDatabaseType(), location);
}

const Database::AnatomyItem& AnatomyPresenter::GetItemData(std::int32_t id) const {
    return AnatomyDatabase().GetItemData(id);
}

bool AnatomyPresenter::IsOfAnotherBody(std::int32_t id) const {
    namespace Helpers = Database::AnatomyDatabaseHelpers;
    if (!ModelLoaded()) return false;
    const Database::DatabaseVariant variant = Helpers::GetDatabaseVariantFromItemId(id);
    const auto entry = std::ranges::find(Helpers::DatabaseVariants, variant, &Helpers::VariantEntry::variant);
    // An id without a variant, or with one that the table does not list, is not reported as
    // another body's. Only a listed variant whose database type differs from the active one is.
    return variant != Database::DatabaseVariant::None && entry != std::ranges::end(Helpers::DatabaseVariants) &&
           entry->databaseType != ActiveDatabaseType();
}

const Database::AnatomySystem* AnatomyPresenter::GetSystemData(SystemType system, DatabaseType type) const {
    return AnatomyDatabase().GetSystemData(system, type);
}

const Database::ItemMap& AnatomyPresenter::GetItemsForDatabaseType(DatabaseType type) const {
    return AnatomyDatabase().GetItemsForDatabaseType(type);
}

Task<Ref<ItemCollection>>
AnatomyPresenter::RequestSystemGroupInstanceCollectionForLocation(const Database::SystemGroup& group,
                                                                  LocationType location) {
    // Gives a task to await, whereas the lookup below answers at once with what the provider has.
    return Built().instanceProvider.RequestInstance(Helpers::GetSpawnableIdForLocation(group, location));
}

Ref<ItemCollection> AnatomyPresenter::GetSystemGroupInstanceCollectionForLocation(const Database::SystemGroup& group,
                                                                                  LocationType location) const {
    return Lookup::GetSystemGroupInstanceCollectionForLocation(Built().instanceProvider, group, location);
}

std::vector<Ref<ItemCollection>>
AnatomyPresenter::GetSystemGroupInstanceCollections(const Database::SystemGroup& group) const {
    auto collections = Lookup::GetSystemGroupInstanceCollections(Built().instanceProvider, group);
    // The lookup may return empty entries. They are removed, so that callers can use each element
    // without a check, and the result may be shorter than the group's list of locations.
    std::erase_if(collections, [](const Ref<ItemCollection>& collection) { return !collection; });
    return collections;
}

Ref<ItemView> AnatomyPresenter::GetItemView(const Database::AnatomyItem& item) const {
    return Inner().GetView(item);
}

std::vector<Ref<ItemCollection>> AnatomyPresenter::ShownCollections() const {
    return Inner().ShownCollections();
}

Observable<std::pair<Ref<ItemCollection>, bool>> AnatomyPresenter::InstanceCollectionSetActive() const {
    // Reduces the inner presenter's change record to a plain pair of the collection and whether it
    // became active, so that subscribers do not depend on the record's type.
    return Inner().InstanceCollectionSetActive().Select([](const Modules::CollectionChange<ItemCollection>& change) {
        return std::pair(change.collection, change.active);
    });
}

} // namespace Presenters
