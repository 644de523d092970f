#include "anatomy_data/current_content.h"
#include "mobile/commands/func_commands.h"
#include "mobile/modules/mobile_model_loader_module.h"
#include "mobile/modules/mobile_module_provider.h"
#include "mobile/views/mobile_anatomy_item_instance.h"
#include "scenes/application_node.h"
#include "scenes/mobile/main_ar_scene.h"
#include "support/world_test.h"

using namespace Engine;

namespace Mobile::Modules {
namespace {

using Database::DatabaseType;
using Database::SubpartType;
using Database::SystemType;
using Models::MobileAnatomyModel;
using Subparts = ISubpartModule<Views::ISubpartInstance>;

/// The phone's scene on the built-in content, started alone, with the male skeleton shown.
class MainArSceneTest : public Testing::WorldTest {
protected:
    MainArSceneTest() {
        Service<Database::CurrentContent>().SetFolder(Database::ContentPack::DefaultFolder().parent_path() / "builtin");
        Scenes::EnsureApplicationNode();
        world->RegisterScene(Scenes::MobileSceneName, Scenes::BuildMainArScene);
        Await(world->LoadScene(Scenes::MobileSceneName));
        RunUntil([] { return Provider().ModelLoaded(); });
    }

    static MobileModuleProvider& Provider() { return *Find<MobileModuleProvider>(); }
    template <class Module>
    static std::shared_ptr<Module> Get() {
        return Provider().Provider().GetModule<Module>();
    }
    static MobileModelLoaderModule& Loader() {
        return static_cast<MobileModelLoaderModule&>(*Get<Common::Modules::IModelLoaderModule<MobileAnatomyModel>>());
    }
    /// By its English name, in the active database.
    static const Database::AnatomyItem& Record(std::string_view name) {
        const auto database = Get<::Modules::IAnatomyDatabaseModule>();
        for (const auto& [id, item] :
             database->GetItemsForDatabaseType(Get<::Modules::ISystemsModule>()->ActiveDatabaseType()))
            if (item.ReadableId == name) return item;
        throw std::out_of_range("There is no structure " + std::string(name));
    }
    static Ref<Item> View(std::string_view name) { return Loader().ResolveItem(Record(name).Id); }
    void Switch(SystemType system, bool on) {
        Await(Get<::Modules::ISystemsModule>()->SetSystemActiveAsync(system, on));
    }
    void Load(MobileAnatomyModel model) {
        if (!model.MaxSystemCount) model.MaxSystemCount = 5;
        Await(Loader().LoadModel(std::move(model)));
        ASSERT_TRUE(Loader().ModelLoaded());
    }
    static MobileAnatomyModel Skeleton() {
        return {.ActiveSubpartType = SubpartType::None,
                .ActiveDatabaseType = DatabaseType::Male,
                .ActiveSystems = {SystemType::Skeletal},
                .SystemStructureLevels = {{SystemType::Skeletal, 0}}};
    }
};

TEST_F(MainArSceneTest, AMicroanatomySnapshotOfTheEyeShowsTheEye) {
    Load({.ActiveSubpartType = SubpartType::None,
          .ActiveDatabaseType = DatabaseType::Microanatomy,
          .ActiveSystems = {SystemType::Eye},
          .SystemStructureLevels = {{SystemType::Eye, 0}}});
    EXPECT_TRUE(Get<::Modules::ISystemsModule>()->ActiveSystems().contains(SystemType::Eye));
    EXPECT_TRUE(View("Sclera")->GetNode().IsActiveInHierarchy());
}

TEST_F(MainArSceneTest, IdsThatNameNothingOrAPartNotShownSelectNothing) {
    const std::int32_t muscle = Record("Left frontalis").Id;
    MobileAnatomyModel model = Skeleton();
    model.SelectedObject = 2147483647;
    model.IsolatedObject = muscle;
    model.HiddenObjects = {{0, muscle, Record("Left femur").Id}};
    Load(model);
    EXPECT_FALSE(Get<::Modules::ISelectionModule<Item>>()->SelectedObject());
    EXPECT_FALSE(Get<IIsolateModule<Item>>()->IsolatedObject());
    EXPECT_TRUE(View("Left femur")->IsHidden());
}

TEST_F(MainArSceneTest, ASnapshotWithoutFadeOthersOrARegionClearsTheJoinersOwn) {
    Get<Subparts>()->SetSubpartType(SubpartType::SP0);
    Get<IInverseFadeModule<Item>>()->SetInverseFadedObject(View("Left femur"));
    const auto region = View("Right hip bone")->GetSubpartInstance(SubpartType::SP0, 2);
    ASSERT_TRUE(region);
    Get<Subparts>()->SetSelectedSubpart(region);
    Load(Skeleton());
    EXPECT_FALSE(Get<IInverseFadeModule<Item>>()->InverseFadedObject());
    EXPECT_FALSE(Get<Subparts>()->SelectedSubpart());
    EXPECT_FALSE(View("Left femur")->Collection().IsFaded());
}

TEST_F(MainArSceneTest, ASystemThatGoesOffTakesItsFadeOthersAndItsRegionAlong) {
    Get<Subparts>()->SetSubpartType(SubpartType::SP0);
    Get<Subparts>()->SetSelectedSubpart(View("Right hip bone")->GetSubpartInstance(SubpartType::SP0, 2));
    Get<IInverseFadeModule<Item>>()->SetInverseFadedObject(View("Left femur"));
    Switch(SystemType::Muscular, true);
    Switch(SystemType::Skeletal, false);
    EXPECT_FALSE(Get<IInverseFadeModule<Item>>()->InverseFadedObject());
    EXPECT_FALSE(Get<Subparts>()->SelectedSubpart());
}

TEST_F(MainArSceneTest, APartHiddenWhileOthersFadeComesBackPlainAndTappable) {
    Switch(SystemType::Muscular, true);
    const Ref<Item> muscle = View("Left frontalis");
    Get<IInverseFadeModule<Item>>()->SetInverseFadedObject(View("Left femur"));
    EXPECT_TRUE(muscle->Collection().IsFaded());
    EXPECT_FALSE(muscle->TakesTaps());
    Switch(SystemType::Muscular, false);
    Get<IInverseFadeModule<Item>>()->SetInverseFadedObject(nullptr);
    Switch(SystemType::Muscular, true);
    EXPECT_FALSE(muscle->Collection().IsFaded());
    EXPECT_TRUE(muscle->TakesTaps());
}

TEST_F(MainArSceneTest, UndoingTheUnhidingOfARegionHidesItsBoneAgain) {
    const auto factory = Find<::Modules::NetworkModuleProviderFactory>();
    const auto hide = Get<::Modules::ITypedHideModule<Item>>();
    const Ref<Item> sternum = View("Sternum"), manubrium = View("Manubrium");
    hide->SetItemHidden(*manubrium, true);
    EXPECT_TRUE(sternum->IsHidden()) << "A region hides its bone";
    FuncCommands::SetHiddenFuncCommand unhide(manubrium, false, *factory);
    unhide.Execute(true);
    EXPECT_FALSE(sternum->IsHidden());
    unhide.UnExecute(true);
    EXPECT_TRUE(sternum->IsHidden());
}

TEST_F(MainArSceneTest, IsolatingARegionIsolatesItsBoneWithItsRegions) {
    Get<IIsolateModule<Item>>()->SetIsolatedObject(View("Manubrium"));
    EXPECT_EQ(Get<IIsolateModule<Item>>()->IsolatedObject(), View("Sternum"));
    EXPECT_EQ(View("Body of sternum")->IsIsolated(), true);
    EXPECT_FALSE(View("Left femur")->GetNode().IsActiveInHierarchy());
    Get<IIsolateModule<Item>>()->SetIsolatedObject(nullptr);
    EXPECT_TRUE(View("Left femur")->GetNode().IsActiveInHierarchy());
    EXPECT_EQ(View("Body of sternum")->IsIsolated(), std::nullopt);
}

TEST_F(MainArSceneTest, ResettingASystemKeepsWhatItSharesWithOneThatStays) {
    const auto hide = Get<::Modules::ITypedHideModule<Item>>();
    Switch(SystemType::Muscular, true);
    hide->SetItemHidden(*View("Left frontalis"), true);
    hide->SetItemHidden(*View("Left femur"), true);
    Get<IResetModule>()->ResetEditedItemsForSystems({SystemType::Muscular});
    EXPECT_FALSE(View("Left frontalis")->IsHidden());
    EXPECT_TRUE(View("Left femur")->IsHidden());
    Get<IResetModule>()->ResetEditedItems();
    EXPECT_FALSE(View("Left femur")->IsHidden());
}

TEST_F(MainArSceneTest, AnAnimationOfThePackPlaysInPlaceOfTheBodyAndOnlyThose) {
    const auto animations = Get<IAnimationControllerModule>();
    const auto container = Get<ISystemsContainerModule>();
    animations->SetActiveAnimation("forearmsupination");
    EXPECT_FALSE(container->IsVisible());
    RunUntil([&] { return animations->ActiveAnimation().has_value(); });
    EXPECT_EQ(animations->AnimationSpeed(), 1);
    animations->SetActiveAnimation(std::nullopt);
    EXPECT_TRUE(container->IsVisible());
    EXPECT_FALSE(animations->ActiveAnimation());
    animations->SetActiveAnimation("");
    EXPECT_FALSE(container->IsVisible()) << "An empty name puts the body away";
    Testing::ExpectError("no animation");
    animations->SetActiveAnimation("../tables/subparts");
    RunFrames(5);
    EXPECT_FALSE(animations->ActiveAnimation());
    EXPECT_TRUE(container->IsVisible());
}

} // namespace
} // namespace Mobile::Modules
