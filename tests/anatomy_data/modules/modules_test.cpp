#include "anatomy_data/database/anatomy_database.h"
#include "anatomy_data/database/serializable_anatomy_database_factory.h"
#include "anatomy_data/modules/anatomy_database_module.h"
#include "anatomy_data/modules/level_module.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "anatomy_data/modules/selection_module.h"
#include "anatomy_data/modules/subpart_type_module.h"
#include "anatomy_data/modules/systems_module.h"
#include "anatomy_data/spawning/typed_spawnable_instance_provider.h"
#include "engine/render/graphics.h"
#include "engine/tasks/waits.h"
#include "support/world_test.h"

using namespace Engine;

namespace Testing {
namespace {

using namespace Database;
using namespace Modules;
using namespace ObjectSpawner;
using testing::ElementsAre;
using enum SystemType;
constexpr auto Male = DatabaseType::Male;
constexpr auto Head = LocationType::Head, Torso = LocationType::Torso;

struct Structure : Component, ILevelable, ISelectable {
    explicit Structure(ItemList items) : items(std::move(items)) {}
    const ItemList& AnatomyItems() const { return items; }
    bool IsLeveled() const override { return leveled; }
    void SetLeveled(bool value) override { leveled = value; }
    bool IsSelected() const override { return selected; }
    void SetSelected(bool value) override { selected = value; }

    ItemList items;
    bool leveled = false, selected = false;
};

// A part takes its id from its node's name and its system group from its contents, so the name
// must match what is looked up.
struct Part : Component, ISystemPart, ILevelableCollection<Structure> {
    const std::string& StringId() const override { return GetNode().Name(); }
    Node& SceneObject() const override { return GetNode(); }
    // Needs at least one structure with an item. Parts made by EmptyParts have none, and at would
    // throw for them.
    const Database::SystemGroup& SystemGroup() const override { return *structures.at(0)->items.at(0)->SystemGroup; }
    const std::vector<Ref<Structure>>& GetAllInstances() const override { return structures; }
    // Looks for a child node named like the structure, which is how MuscularPart names them.
    Ref<Structure> GetInstance(const std::string& id) const override {
        return GetNode().FindChild(id)->Get<Structure>();
    }

    std::vector<Ref<Structure>> structures;
};

struct EmptyParts : Object, IObjectInstanceProvider {
    // Taking the spawnable by value keeps it alive in the coroutine across the wait.
    Task<ObjectTemplate> LoadAssetAsync(AddressableSpawnable spawnable) override {
        // Finishing a frame later lets two requests for one part be under way together, which the
        // shared part test relies on.
        co_await NextFrame();
        co_return ObjectTemplate{.name = spawnable.id};
    }
    Node& Instantiate(const ObjectTemplate& original) override {
        // The part starts inactive, so it is up to the code that spawns it to switch it on.
        return NewNode(original.name).SetActive(false).Add<Part>().GetNode();
    }
    void Destroy(Node& object) override { object.Destroy(); }
    bool Release(const AddressableSpawnable&) override { return true; }
};

// Ids follow the order of the calls, from 100001 on. The two heart rows share a name, so arteries
// and veins share that part, while the carotid belongs to the arteries alone. The muscular rows
// have one structure on each of the levels 0, 1 and 2.
std::shared_ptr<AnatomyDatabase> SmallBody() {
    std::vector<SerializableAnatomyDatabase::SerializableAnatomyItem> rows;
    const auto add = [&](const char* name, SystemType system, LocationType location, int level) {
        const int id = AnatomyDatabaseHelpers::GetStartingItemIdForDatabaseVariant(DatabaseVariant::UniversityMale);
        rows.push_back({.Id = id + int(rows.size()) + 1,
                        .StringId = name,
                        .ItemType = ItemType::Leaf,
                        .LocationType = location,
                        .StructureLevel = level,
                        .SystemType = system});
    };
    add("heart", Arteries, Torso, 1), add("heart", Veins, Torso, 1), add("carotid", Arteries, Head, 1);
    add("fascia", Muscular, Torso, 0), add("trapezius", Muscular, Torso, 1), add("rhomboid", Muscular, Torso, 2);
    const auto tables = std::vector{SerializableAnatomyDatabase(DatabaseVariant::UniversityMale, rows)};
    return std::make_shared<AnatomyDatabase>(AnatomyDatabaseConfiguration(),
                                             std::make_shared<SerializableAnatomyDatabaseFactory>(tables));
}

class ModulesTest : public WorldTest {
protected:
    static std::vector<std::string> Shown() {
        std::vector<std::string> ids;
        for (const auto& part : FindAll<Part>()) ids.push_back(part->StringId());
        return ids;
    }
    Part& MuscularPart() const {
        auto& part = NewNode("Muscles").Add<Part>();
        for (const char* name : {"fascia", "trapezius", "rhomboid"}) {
            // The list belongs to the fixture's database, which also owns the items that the
            // structures point to.
            const ItemList& items = database->GetAnatomyDatabase(Male)->GetAnatomyItemsByStringId().at(name);
            part.structures.emplace_back(part.GetNode().AddChild(name).Add<Structure>(items));
        }
        return part;
    }

    // These ids must be declared before parts, whose initializer reads them, because members are
    // initialized in the order of declaration. They must also match the ids derived from the rows
    // of SmallBody.
    const std::string heart = "UniversityMale/ArteriesVeins/Torso_ArteriesVeins";
    const std::string carotid = "UniversityMale/Arteries/Head_Arteries";
    std::shared_ptr<AnatomyDatabase> database = SmallBody();
    TypedSpawnableInstanceProvider<Part> parts{SpawnableDatabase({{heart, {}}, {carotid, {}}}),
                                               std::make_shared<EmptyParts>()};
};

TEST_F(ModulesTest, ASharedPartShowsOnceAndStaysUntilBothSystemsAreOff) {
    // With false the location is ignored: below, Head is passed throughout, yet the heart in the
    // torso appears and disappears too.
    SystemsModule<Part> systems(parts, *database, false);
    const Recorder<bool> changes(systems.InstanceCollectionSetActive()
                                     .Where([&](const auto& change) { return change.collection->StringId() == heart; })
                                     .Select([](const auto& change) { return change.active; }));
    // Both requests wait for the heart at once. It must still be created only once and counted
    // twice.
    Await(WhenAll(
        {systems.SetSystemsActiveAsync({Veins}, Male, Head), systems.SetSystemsActiveAsync({Arteries}, Male, Head)}));
    EXPECT_THAT(Shown(), ElementsAre(heart, carotid));
    EXPECT_THAT(systems.InstanceCollectionReferenceCount(), ElementsAre(std::pair(heart, 2), std::pair(carotid, 1)));

    // The heart's count falls from 2 to 1 and it stays; the carotid's falls from 1 to 0 and it
    // goes.
    systems.SetSystemsInactive({Arteries}, Male, Head);
    EXPECT_THAT(Shown(), ElementsAre(heart));
    // Veins is named twice but may release only one reference, or the count would end at -1.
    systems.SetSystemsInactive({Veins, Veins}, Male, Head);
    EXPECT_THAT(Shown(), ElementsAre());
    // Only the first switching on and the last switching off are reported, not the steps between.
    EXPECT_THAT(changes.values, ElementsAre(true, false));
    // The entry stays in the map with a count of zero.
    EXPECT_EQ(systems.InstanceCollectionReferenceCount().at(heart), 0);
}

TEST_F(ModulesTest, WithLocationsEachRegionIsSwitchedAlone) {
    SystemsModule<Part> systems(parts, *database, true);
    Await(systems.SetSystemsActiveAsync({Arteries}, Male, Torso));
    // The arteries are on for the torso only, so switching them off for the head must not touch
    // the heart.
    systems.SetSystemsInactive({Arteries}, Male, Head);
    EXPECT_THAT(Shown(), ElementsAre(heart));
}

TEST_F(ModulesTest, ALevelTakesAwayWhatLiesAboveIt) {
    LevelModule<Part, Structure> levels;
    Part& part = MuscularPart();
    const auto leveled = [&] {
        return std::ranges::count_if(part.structures, [](auto& item) { return item->leveled; });
    };
    // Structures whose own level is below the given one are leveled: 0 takes none, 3 takes all
    // three, and 2 gives the rhomboid back. Going down from 3 to 2 shows that flags are cleared as
    // well as set.
    for (const int level : {0, 3, 2}) {
        levels.UpdateStructureLevel({part}, Muscular, level);
        EXPECT_EQ(leveled(), level);
    }
    EXPECT_FALSE(part.GetInstance("rhomboid")->leveled);
    levels.ResetStructureLevel(part);
    // Resetting does not bring back everything: one structure stays leveled, as it would at level
    // 1.
    EXPECT_EQ(leveled(), 1);
    // The part has muscular items only, so a level for the veins is an error and not ignored.
    EXPECT_THROW(levels.UpdateStructureLevel({part}, Veins, 1), std::logic_error);
}

TEST_F(ModulesTest, OneItemIsSelectedAtATime) {
    SelectionModule<Structure> selection;
    const auto& items = MuscularPart().structures;
    selection.SetSelectedObject(items[0]);
    selection.SetSelectedObject(items[1]);
    EXPECT_FALSE(items[0]->selected);
    EXPECT_TRUE(items[1]->selected);
    // Null clears the selection and must also reset the flag of the item that was selected.
    selection.SetSelectedObject(nullptr);
    EXPECT_FALSE(items[1]->selected);
}

TEST_F(ModulesTest, TheSubpartTypeReachesTheShaders) {
    SubpartTypeModule subparts;
    const PropertyBlock& globals = Service<Graphics>().Globals();
    subparts.SetSubpartType(SubpartType::SP2);
    EXPECT_EQ(globals.GetInt("_SubPartsVisible"), 1);
    subparts.SetSubpartType(SubpartType::None);
    // The value 3 lies past SP2. It is refused before anything is written, as the checks below
    // find the shader values unchanged.
    EXPECT_THROW(subparts.SetSubpartType(SubpartType(3)), std::out_of_range);
    EXPECT_EQ(globals.GetInt("_SubPartsVisible"), 0);
    // None only hides the subparts; the type last shown stays set.
    EXPECT_EQ(globals.GetInt("_SubPartType"), 2);
}

TEST_F(ModulesTest, AreFoundByEachInterfaceAndFromTheRoomsProviderInARoom) {
    Node& node = NewNode("Modules");
    const auto& factory =
        node.Add<NetworkModuleProviderFactory>({.singlePlayerModuleProvider = node.Add<ModuleProviderBehaviour>(),
                                                .networkModuleProvider = node.Add<ModuleProviderBehaviour>()});
    ModuleProvider& provider = factory.NetworkModuleProvider();
    const auto module = std::make_shared<AnatomyDatabaseModule>(database);
    provider.RegisterModule(module);
    provider.RegisterModule(std::make_shared<SelectionModule<Structure>>());
    // A second module of the same type is refused, even though it is a different object.
    EXPECT_THROW(provider.RegisterModule(std::make_shared<AnatomyDatabaseModule>(database)), std::invalid_argument);

    EXPECT_EQ(provider.GetModule<IAnatomyDatabaseModule>(), module);
    // One registered module answers to both of its interfaces. The three systems are the arteries,
    // the veins and the muscles.
    EXPECT_EQ(provider.GetModule<IAnatomyDatabase>()->GetAvailableSystems(Male).size(), 3u);
    EXPECT_TRUE(provider.GetModule<ISelectionModule<Structure>>());
    // Structure is an ISelectable, but the two template instances are unrelated types, so the
    // lookup does not cross over.
    EXPECT_FALSE(provider.GetModule<ISelectionModule<ISelectable>>());

    Service<NetworkSession>().SetMode(SessionMode::Client);
    // In a client session the general accessor leads to the provider that was filled above.
    EXPECT_EQ(&factory.ModuleProvider(), &provider);
    // Must follow the comparison above, since this further call yields a provider without the
    // modules registered earlier.
    EXPECT_FALSE(factory.NetworkModuleProvider().GetModule<IAnatomyDatabaseModule>());
}

} // namespace
} // namespace Testing
