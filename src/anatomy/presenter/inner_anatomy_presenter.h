#pragma once

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/items/interactive_anatomy_item_instance_collection.h"
#include "anatomy/model/vr_anatomy_model.h"
#include "anatomy/presenter/view_types.h"
#include "anatomy_data/modules/level_module.h"
#include "anatomy_data/modules/subpart_type_module.h"
#include "anatomy_data/modules/systems_module.h"
#include "engine/reactive/subject.h"

namespace KTDatabase::Presenters {

/// Keeps the anatomy state and the model parts in the scene in step. It knows nothing of rooms, hands or tools: the
/// scene's `::Presenters::AnatomyPresenter` owns it, and decides when it is called. Its asynchronous operations must
/// not overlap. The database and the provider must outlive it.
class AnatomyPresenter final : public Engine::Object {
public:
    using ItemView = ::Presenters::ItemView;
    using ItemCollection = ::Presenters::ItemCollection;
    using InstanceProvider = ObjectSpawner::ITypedInstanceProvider<ItemCollection>;
    using SystemType = Database::SystemType;
    using DatabaseType = Database::DatabaseType;
    using LocationType = Database::LocationType;
    using SystemList = Modules::SystemList;

    AnatomyPresenter(const Database::IAnatomyDatabase& anatomyDatabase, InstanceProvider& instanceProvider,
                     bool locationsEnabled);
    ~AnatomyPresenter() override;

    VR::Models::VrAnatomyModel& Model() { return _model; }
    std::vector<Engine::Ref<ItemCollection>> ShownCollections() const { return {_shown.begin(), _shown.end()}; }
    Engine::Observable<Modules::CollectionChange<ItemCollection>> InstanceCollectionSetActive() const;
    /// Empty unless the item has a mesh and its part is loaded.
    Engine::Ref<ItemView> GetView(const Database::AnatomyItem& item) const;

    /// In the active database type and location. Skips the systems that are in that state already.
    Engine::Task<> SetSystemsActiveAsync(SystemList systems, bool value);
    Engine::Task<> SetLocationAsync(LocationType location);
    Engine::Task<> ToggleDatabaseTypeAsync(DatabaseType type);
    void UpdateStructureLevel(SystemType system, std::int32_t level);
    /// Draws the level without keeping it.
    void ShowStructureLevel(SystemType system, std::int32_t level);
    void SetSubpartType(Database::SubpartType type);
    // A group that the system shares with another keeps the look that the other has given it.
    void SetFaded(SystemType system, bool value);
    void SetHighlighted(SystemType system, bool value);

    /// A subpart takes its parent along.
    void SetHidden(const Engine::Ref<ItemView>& view, bool value);
    void SetHighlighted(const Engine::Ref<ItemView>& view, bool value);
    /// Only for a detail part.
    void SetDisassembled(const Engine::Ref<ItemView>& view, bool value,
                         ItemView::UnfoldPlace place = ItemView::UnfoldPlace::InView);
    // These skip the items that have no view.
    void SetHidden(const Database::ItemList& items, bool value);
    void SetHighlighted(const Database::ItemList& items, bool value);
    void SetDisassembled(const Database::ItemList& items, bool value,
                         ItemView::UnfoldPlace place = ItemView::UnfoldPlace::InView);

    void ResetHiddenItems();
    void ResetHighlightedItems();
    void ResetEditedItems();

private:
    using SystemModel = VR::Models::AnatomySystemModel;

    SystemModel& ModelOf(SystemType system) { return _model.AnatomySystemModels.at(system); }
    bool IsLevelable(SystemType system, DatabaseType type) const;
    ObjectSpawner::SpawnableIds SpawnableIdsOf(const SystemList& systems, DatabaseType type,
                                               LocationType location) const;
    /// The loaded parts of a system, in the active database type and location.
    std::vector<Engine::Ref<ItemCollection>> CollectionsOf(SystemType system) const;
    std::vector<Engine::Ref<ItemView>> ViewsOf(const Database::ItemList& items) const;

    /// Shows just these systems, in that type and at that location.
    Engine::Task<> Replace(SystemList systems, DatabaseType type, LocationType location);
    /// Spread over frames, so that none is late.
    Engine::Task<> Load(SystemList systems, DatabaseType type, LocationType location);
    Engine::Task<> LoadParts(ObjectSpawner::SpawnableIds ids);
    Engine::Task<> Activate(SystemList systems, DatabaseType type, LocationType location);
    Engine::Task<> Deactivate(SystemList systems);
    void ResetLook(SystemType system, DatabaseType type);
    void SetLook(SystemType system, bool value, bool SystemModel::* flag, void (ItemCollection::*apply)(bool));
    /// Spares the structures that also belong to a system that stays on.
    void ResetEditedItems(const SystemList& systems);
    void OnCollectionSetActive(const Modules::CollectionChange<ItemCollection>& change);

    const Database::IAnatomyDatabase& _anatomyDatabase;
    InstanceProvider& _instanceProvider;
    bool _locationsEnabled;
    VR::Models::VrAnatomyModel _model;
    tsl::ordered_set<Engine::Ref<ItemCollection>> _shown;
    Modules::SystemsModule<ItemCollection> _systemsModule;
    Modules::LevelModule<ItemCollection, ItemView> _levelModule;
    Modules::SubpartTypeModule _subpartModule;
};

} // namespace KTDatabase::Presenters
