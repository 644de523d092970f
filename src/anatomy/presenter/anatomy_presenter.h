#pragma once

#include "anatomy/commands/system_type_level.h"
#include "anatomy/disassembly/disassembly_presenter.h"
#include "anatomy/model/anatomy_model.h"
#include "anatomy/model/reactive_anatomy_model.h"
#include "anatomy/model/vr_anatomy_model.h"
#include "anatomy/presenter/view_types.h"
#include "anatomy/slicing/sliced_anatomy.h"
#include "anatomy_data/modules/module_interfaces.h"
#include "engine/reactive/subject.h"
#include "foundation/application/room_route.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "foundation/settings/interaction_settings.h"

class ObjectDatabase;
class SliceHandler;

// clang-format off
namespace KTDatabase::Presenters { class AnatomyPresenter; }
namespace Systems { class InteractiveSystemContainer; }
namespace Views { class IPresentable; }
namespace Views::UI { class PartsPanel; }
namespace VR::Modules { struct VrInstanceProviderSettings; }
// clang-format on

namespace Presenters {

class AntModeHandler;
class IAnatomyRelay;
class InteractionPresenter;

/// Owns the anatomy of the headset's main scene: the database, the loaded model parts and their state.
///
/// Every change has two forms. A `Cmd` form is a request, and is what the interface calls: in a room it goes through
/// the relay, and otherwise straight to the local form, which changes this device only. The local forms that load
/// parts take turns, in the order of their calls. Until `Initialized`, only the start model, the presented object and
/// the scene's references may be used.
class AnatomyPresenter final : public DisposableBehaviour,
                               public OsmiraSettings::IAntModeState,
                               public IDisassemblyPresenter,
                               public ISlicedAnatomy {
public:
    using SystemType = Database::SystemType;
    using DatabaseType = Database::DatabaseType;
    using LocationType = Database::LocationType;
    using SystemList = Modules::SystemList;
    using ItemIds = std::vector<std::int32_t>;

    struct Setup {
        Engine::Ref<::SliceHandler> sliceHandler;
        Engine::Ref<Systems::InteractiveSystemContainer> interactiveSystemContainer;
        Engine::Ref<Views::UI::PartsPanel> partsPanel;
        Engine::Ref<AntModeHandler> antModeHandler;
        Engine::Ref<InteractionPresenter> interactionPresenter;
        VR::Models::AnatomyModel startModel;
        VR::Models::AnatomyModel startModelLocations; ///< In place of `startModel` when locations are on.
        Engine::Ref<IAnatomyRelay> networkAnatomyPresenter;
        std::vector<DatabaseType> databaseTypes{DatabaseType::Male, DatabaseType::Female, DatabaseType::Microanatomy};
        Engine::Ref<ObjectDatabase> objectDatabase;
        std::shared_ptr<const VR::Modules::VrInstanceProviderSettings> vrInstanceProviderSettings;
        Database::EducationLevel educationLevel = Database::EducationLevel::University;
        /// Whether the body is shown one region at a time. A room decides for itself.
        bool locationsEnabled = false;
    };
    explicit AnatomyPresenter(Setup setup);
    ~AnatomyPresenter() override;
    static Engine::Ref<AnatomyPresenter> Instance();
    /// For the scene's builder, which fills it in as it goes.
    Setup& Wiring() { return _setup; }

    Engine::Ref<::SliceHandler> SliceHandler() const { return _setup.sliceHandler; }
    Engine::Ref<Views::UI::PartsPanel> PartsPanel() const { return _setup.partsPanel; }
    Engine::Ref<IAnatomyRelay> NetworkAnatomyPresenter() const { return _setup.networkAnatomyPresenter; }
    Systems::InteractiveSystemContainer& InteractiveAnatomyContainer() const;
    const Engine::Node& ContainerNode() const override;

    // Starting.

    bool Initialized() const { return _anatomy != nullptr; }
    bool ModelLoaded() const { return _modelLoaded; }
    bool LocationsEnabled() const { return _setup.locationsEnabled; }
    VR::Models::AnatomyModel StartModel() const;
    /// Before the first frame. It holds with locations on or off.
    void SetStartModel(const VR::Models::AnatomyModel& model);
    /// Only switches things on, so it is for a scene that shows nothing yet. What this content does not know is logged
    /// and left out.
    Engine::Task<> LoadModel(VR::Models::AnatomyModel model);
    /// Loads one part of each database type, once.
    Engine::Task<> PreLoad();
    /// The part of that type that is preloaded, and never released.
    std::string GetFirstSpawnableId(DatabaseType type) const;

    // The state.

    /// Null until `Initialized`.
    VR::Models::IVrAnatomyModel* Model() const;
    VR::Models::ReactiveAnatomyModel& ReactiveModel() const;
    DatabaseType ActiveDatabaseType() const { return State().ActiveDatabaseType; }
    LocationType ActiveLocation() const { return State().ActiveLocation; }
    Database::SubpartType ActiveSubpartType() const { return State().ActiveSubpartType; }
    SystemList ActiveSystems() const { return State().ActiveSystems(); }
    /// Null for a system that no database type has.
    const VR::Models::AnatomySystemModel* GetSystemModel(SystemType system) const;
    bool AntModeEnabled() const override;
    /// Whether the pointer should tell the painted regions of bones apart.
    bool SubPartRaycastEnabled() const;
    /// What the info monitor shows.
    const Engine::ReadOnlyReactiveProperty<Engine::Ref<Views::IPresentable>>& PresentedInteractiveObject() const {
        return _presentedObject;
    }

    // The content.

    const Database::IAnatomyDatabase& AnatomyDatabase() const;
    bool IsSystemAvailable(SystemType system, DatabaseType type) const;
    bool IsSystemAvailableForLocation(SystemType system, DatabaseType type, LocationType location) const;
    bool ActiveGenderHasLocation(SystemType system, LocationType location) const;
    const Database::AnatomyItem& GetItemData(std::int32_t id) const;
    /// Whether the id names a structure of a body other than the one shown, which has been put away.
    bool IsOfAnotherBody(std::int32_t id) const;
    const Database::AnatomySystem* GetSystemData(SystemType system, DatabaseType type) const;
    const Database::ItemMap& GetItemsForDatabaseType(DatabaseType type) const;

    /// Loads it if need be.
    Engine::Task<Engine::Ref<ItemCollection>>
    RequestSystemGroupInstanceCollectionForLocation(const Database::SystemGroup& group, LocationType location);
    /// Empty unless it is loaded.
    Engine::Ref<ItemCollection> GetSystemGroupInstanceCollectionForLocation(const Database::SystemGroup& group,
                                                                            LocationType location) const;
    /// Those that are loaded.
    std::vector<Engine::Ref<ItemCollection>>
    GetSystemGroupInstanceCollections(const Database::SystemGroup& group) const;
    /// Empty unless the item has a mesh and its part is loaded.
    Engine::Ref<ItemView> GetItemView(const Database::AnatomyItem& item) const;
    /// The parts of the active systems, each once.
    std::vector<Engine::Ref<ItemCollection>> ShownCollections() const override;
    /// Fires for each part that joins or leaves `ShownCollections`.
    Engine::Observable<std::pair<Engine::Ref<ItemCollection>, bool>> InstanceCollectionSetActive() const override;
    Engine::Observable<> StructureLevelChanged() const override;

    // The command forms.

    Engine::Task<> CmdSetSystemsActiveAsync(SystemList systems, bool value);
    void CmdSetSystemActiveAsync(SystemType system, bool value);
    void CmdSetLocation(LocationType location);
    void CmdToggleDatabaseTypeAsync(DatabaseType type);
    void CmdSetSubpartType(Database::SubpartType type);
    void CmdSetSliceEnabled(bool value);
    void CmdSetAntModeEnabled(bool value);
    void CmdUpdateStructureLevel(const SystemTypeLevel& request);
    void CmdSetFaded(SystemType system, bool value);
    void CmdSetHighlighted(SystemType system, bool value);
    void CmdSetHidden(const Engine::Ref<ItemView>& view, bool value);
    void CmdSetHighlighted(const Engine::Ref<ItemView>& view, bool value);
    void CmdSetDisassembled(const Engine::Ref<ItemView>& view, bool value) override;
    void CmdResetHiddenItems();
    void CmdResetHighlightedItems();
    void CmdReturnAllItems(bool instantly);
    void CmdSortItems();
    /// Shared only from the teacher's device, and only for an object that is synchronised.
    void CmdSetPresentedObject(Engine::Ref<Views::IPresentable> object);
    Engine::Task<> CmdSetSelectedItemAsync(const Database::AnatomyItem& item);
    /// Only for the host of a room.
    void CmdCallStudents();
    /// In a room, only for the teacher, whose container the others follow.
    void CmdSetBodyRotation(bool lying);
    /// Puts a layer back. It can be undone.
    void AddLevel(SystemType system);
    /// Peels a layer away. It can be undone.
    void SubLevel(SystemType system);

    // The local forms.

    Engine::Task<> SetSystemsActiveAsync(SystemList systems, bool value);
    Engine::Task<> SetSystemActiveAsync(SystemType system, bool value);
    /// Ends with the skeleton alone at that location, or with nothing.
    Engine::Task<> SetLocationAsync(LocationType location);
    /// Keeps on the systems that the new type has too.
    Engine::Task<> ToggleDatabaseTypeAsync(DatabaseType type);
    /// Shows only the item's system, and highlights and presents the item.
    Engine::Task<> SetSelectedItemAsync(const Database::AnatomyItem& item);
    void SetSubpartType(Database::SubpartType type);
    void SetSliceEnabled(bool value);
    void SetAntModeEnabled(bool value, bool immediate);
    void UpdateStructureLevel(SystemType system, std::int32_t level);
    /// Draws a system down to `level` on this device alone, and leaves the level that the state keeps, and that a
    /// room shares, as it is; without a level it draws the kept one again.
    void ShowStructureLevel(SystemType system, std::optional<std::int32_t> level);
    void SetFaded(SystemType system, bool value);
    void SetHighlighted(SystemType system, bool value);
    void SetAllSystemsFaded(bool value);
    void SetAllSystemsHighlighted(bool value);
    void SetHidden(const ItemIds& ids, bool value);
    void SetHighlighted(const ItemIds& ids, bool value);
    void SetDisassembled(const ItemIds& ids, bool value);
    void SetHighlighted(const Engine::Ref<ItemView>& view, bool value);
    void SetDisassembled(const Engine::Ref<ItemView>& view, bool value) override;
    void ResetHiddenItems();
    void ResetHighlightedItems();
    /// Also shows, folds and stops highlighting every item, and empties the undo history. It always takes its time.
    void ReturnAllItems(bool instantly);
    void SetPresentedObject(Engine::Ref<Views::IPresentable> object) { _presentedObject.SetValue(std::move(object)); }
    void ShowInfomonitor();
    /// Brings the user's eyes to `position`, looking along the yaw `rotation`.
    void GatherStudents(Engine::Vec3 position, float rotation);
    void SetBodyRotation(bool lying);

    // The items that have been taken out of the body.

    /// Empties the hands and, if asked, sends home everything that has been moved, anatomy or not.
    void ThrowGrabbed(bool returnItem) override;
    void ReturnMovedItems();
    /// At once, those that no shown system would hold once `systems` are off.
    void ReturnMovedItemsForSystems(const SystemList& systems);
    /// Arranges those that no hand holds on rings around the body.
    void SortItems();

private:
    using InnerPresenter = KTDatabase::Presenters::AnatomyPresenter;
    /// What start-up builds: the database, the loader chain and the models.
    struct Anatomy;

    void OnFirstFrame() override;
    Anatomy& Built() const;
    InnerPresenter& Inner() const;
    VR::Models::VrAnatomyModel& State() const;
    /// Null unless commands go through a room.
    IAnatomyRelay* Room() const;
    /// A command form: to the room while there is one, and otherwise to the local form here.
    template <class Send, class Make, class... Args>
    decltype(auto) Route(Send send, Make make, Args&&... args) {
        return RouteToRoom(Room(), send, *this, make, std::forward<Args>(args)...);
    }
    void StepLevel(SystemType system, std::int32_t step);
    /// Leaves out, with a warning, the ids that the content does not have.
    Database::ItemList ItemsOf(const ItemIds& ids) const;
    void DropHeldItems();
    std::vector<Engine::Ref<ItemView>> MovedItems() const;

    /// Two changes that overlapped would each act on a state that the other is about to replace.
    Engine::Task<> InTurn(std::function<Engine::Task<>()> change);
    // The changes themselves, for whoever has the turn.
    Engine::Task<> ApplyModel(VR::Models::AnatomyModel model);
    Engine::Task<> SwitchSystems(SystemList systems, bool value);
    Engine::Task<> SwitchLocation(LocationType location);
    Engine::Task<> SwitchDatabaseType(DatabaseType type);
    Engine::Task<> SelectItem(const Database::AnatomyItem* item);
    Engine::Task<> CenterOnActiveLocation();
    Engine::Task<> ReleaseUnusedSystems();

    Setup _setup;
    std::unique_ptr<Anatomy> _anatomy;
    Engine::ReactiveProperty<Engine::Ref<Views::IPresentable>> _presentedObject;
    std::uint64_t _turnsGiven = 0, _turnsDone = 0;
    bool _modelLoaded = false, _preloadStarted = false;
};

} // namespace Presenters
