/*
 * Runs the chain that turns ids into loaded parts against real model files, checking how requests,
 * releases and failures interact. Requests return at once and make progress while a test awaits
 * them, which lets a test release a part or start a second request in between. Copies in the scene
 * and the count of loaded objects together show whether anything was loaded twice or left behind.
 */
#include "anatomy_data/current_content.h"
#include "anatomy_data/database/anatomy_database.h"
#include "anatomy_data/modules/systems_module.h"
#include "anatomy_data/spawning/mesh_item_instance.h"
#include "anatomy_data/spawning/typed_spawnable_instance_provider.h"
#include "engine/physics/collider.h"
#include "support/world_test.h"

using namespace Engine;

namespace Testing {
namespace {

using namespace ObjectSpawner;
using Part = Views::IMeshItemInstanceCollection;
using testing::ElementsAre;

/// Two parts on copies of one real model file, which a test can take away.
class LoaderChainTest : public WorldTest {
protected:
    // The smallest model in the pack is chosen, by file size. Both names hold the same content, so
    // the parts differ only by id, and the pack's own files stay untouched when a test renames a
    // copy.
    LoaderChainTest() {
        const auto size = [this](const std::string& id) { return file_size(pack.File(id)); };
        copy_file(pack.File(std::ranges::min(pack.SpawnableIds(), {}, size)), dataFolder / "a.glb");
        copy_file(dataFolder / "a.glb", dataFolder / "b.glb");
    }
    SpawnableIds Ids(Database::SystemType system, Database::DatabaseType type) const {
        return Modules::SpawnableIdsOfSystems(database, {system}, type, std::nullopt);
    }
    // Inactive copies count too, so a part that is loaded but hidden cannot slip past the checks.
    static std::size_t CopyCount() { return FindAll<Part>(Inactive::Include).size(); }

    Database::ContentPack pack{Folders::Share() / "packs/builtin"};
    // Members initialise in the order they are declared: the pack has to precede the database that
    // reads it, and the shared object provider the parts that use it.
    Database::AnatomyDatabase database{{}, pack.ReadDatabases()};
    std::shared_ptr<AddressableObjectInstanceProvider> objects = std::make_shared<AddressableObjectInstanceProvider>();
    TypedSpawnableInstanceProvider<Part> parts{
        SpawnableDatabase({{"a", dataFolder / "a.glb"}, {"b", dataFolder / "b.glb"}}), objects};
};

TEST_F(LoaderChainTest, OverlappingRequestsGiveOneCopy) {
    const auto first = parts.RequestInstances({"a", "unknown", "a"}), second = parts.RequestInstances({"b", "a"});
    EXPECT_FALSE(parts.GetInstance("a"));
    parts.ReleaseInstances({"a"}); // Too early to count.

    const auto both = Await(second);
    // An unknown id is dropped while a repeated one keeps its place, so three ids give two
    // entries, both the same part that the second request lists after "b".
    EXPECT_THAT(Await(first), ElementsAre(both[1], both[1]));
    EXPECT_EQ(both[0]->StringId(), "b");
    EXPECT_EQ(CopyCount(), 2u);
    EXPECT_TRUE(parts.RequestInstance("a").IsCompleted());
    EXPECT_FALSE(Await(parts.RequestInstance("unknown")));
    // Here a blank id keeps its place as an empty reference while an unknown one is dropped, so
    // three ids again give two entries.
    EXPECT_THAT(parts.GetInstances({" ", "unknown", "b"}), ElementsAre(Ref<Part>(), both[0]));
}

TEST_F(LoaderChainTest, AFailedLoadFailsItsWaitersAndCanBeTriedAgain) {
    rename(dataFolder / "b.glb", dataFolder / "hidden");
    const auto first = parts.PreloadInstances({"a", "b"}), waiter = parts.PreloadInstances({"b"});
    EXPECT_THROW(Await(first), FileError);
    EXPECT_THROW(Await(waiter), FileError);
    // Both counts are unsigned, so a zero sum means each is zero: even "a", whose file was there
    // all along, is not kept.
    EXPECT_EQ(CopyCount() + objects->LoadedCount(), 0u);

    rename(dataFolder / "hidden", dataFolder / "b.glb");
    Await(parts.PreloadInstances({"a", "b"}));
    EXPECT_EQ(CopyCount(), 2u);
}

TEST_F(LoaderChainTest, APartReleasedWhileItsRequestWaitsIsFetchedAgain) {
    Await(parts.PreloadInstances({"a"}));
    const auto request = parts.RequestInstances({"a", "b"});
    parts.ReleaseInstances({"a"});
    // The first entry is "a", released while the request was still waiting for "b"; it must arrive
    // as a live part, not an empty reference.
    EXPECT_TRUE(Await(request).at(0));
    EXPECT_EQ(CopyCount(), 2u);
}

TEST_F(LoaderChainTest, MaleFemaleAndMaleAgainLeaveNothingBehind) {
    using enum Database::DatabaseType;
    TypedSpawnableInstanceProvider<Part> body(SpawnableDatabase(pack), objects);
    const std::size_t nodes = world->NodeCount();
    for (const auto sex : {Male, Female, Male}) {
        const SpawnableIds ids = Ids(Database::SystemType::Endocrine, sex);
        const auto loaded = Await(body.RequestInstances(ids));
        EXPECT_EQ(CopyCount(), ids.size());

        // Weak pointers let the test watch the meshes without keeping them alive itself.
        std::vector<std::weak_ptr<const Mesh>> meshes;
        for (const Ref<Part>& part : loaded) {
            for (const auto& item : part->GetAllInstances()) {
                EXPECT_TRUE(database.GetAnatomyDatabase(sex)->GetAnatomyItemsByStringId().contains(item->StringId()));
                meshes.push_back(item->MeshCollider().GetMesh());
                // Once detached, the item no longer goes away with its part's node, so the release
                // has to find and remove it separately for the node count to return to its start.
                item->SceneObject().SetParent(nullptr); // As if it had been picked up.
            }
        }
        // With no meshes the final loop would pass without checking anything.
        ASSERT_FALSE(meshes.empty());
        body.ReleaseInstances(ids);
        RunFrames(2);
        EXPECT_EQ(world->NodeCount(), nodes);
        EXPECT_EQ(objects->LoadedCount(), 0u);
        for (const auto& mesh : meshes) EXPECT_TRUE(mesh.expired());
    }
}

} // namespace
} // namespace Testing
