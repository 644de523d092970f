/*
 * Loads the phone's scene on the built-in content and checks how its modules work on the
 * structures in it: loading snapshots, switching systems, hiding, fading, isolating, selecting,
 * tapping and giving memory back. The tests reach modules through the scene's provider and
 * structures by English name, looked up in whichever database is active at that moment. Most state
 * lives in the modules and in the item views, so a test usually sets it through one module and
 * reads it from another or from the view. The later tests go down to colliders, materials and
 * frame timing.
 */
#include "anatomy_data/current_content.h"
#include "engine/core/log.h"
#include "engine/devices/system_info.h"
#include "engine/devices/touch.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "mobile/camera/camera_setup.h"
#include "mobile/commands/func_commands.h"
#include "mobile/input/input_handler.h"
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
    // The content folder and the application node are in place before the scene loads. Awaiting
    // the scene is not enough, because the model reports its own readiness, and the tests look up
    // structures at once.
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
        // The cast is unchecked and relies on the scene having registered a
        // MobileModelLoaderModule under this interface.
        return static_cast<MobileModelLoaderModule&>(*Get<Common::Modules::IModelLoaderModule<MobileAnatomyModel>>());
    }
    /// By its English name, in the active database.
    static const Database::AnatomyItem& Record(std::string_view name) {
        const auto database = Get<::Modules::IAnatomyDatabaseModule>();
        // A linear search over the active database alone, so a name has to be looked up after the
        // load that makes its database active.
        for (const auto& [id, item] :
             database->GetItemsForDatabaseType(Get<::Modules::ISystemsModule>()->ActiveDatabaseType()))
            if (item.ReadableId == name) return item;
        throw std::out_of_range("There is no structure " + std::string(name));
    }
    // There are two ways to miss. A name that the database lacks throws in Record, while a listed
    // structure whose part is not loaded gives null, which the memory tests rely on.
    static Ref<Item> View(std::string_view name) { return Loader().ResolveItem(Record(name).Id); }
    void Switch(SystemType system, bool on) {
        Await(Get<::Modules::ISystemsModule>()->SetSystemActiveAsync(system, on));
    }
    void Load(MobileAnatomyModel model) {
        // Fills in a cap only where the model has none, so a test can still set its own.
        if (!model.MaxSystemCount) model.MaxSystemCount = 5;
        Await(Loader().LoadModel(std::move(model)));
        // A fatal assertion in a helper leaves only the helper: the calling test is marked as
        // failed but goes on.
        ASSERT_TRUE(Loader().ModelLoaded());
    }
    // A snapshot with no marks at all: tests add what they need to it, or load it as it is to see
    // earlier marks cleared. The cap is left for Load to fill in.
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
    // The name is resolved in the microanatomy database, which the load has just made active.
    EXPECT_TRUE(View("Sclera")->GetNode().IsActiveInHierarchy());
}

TEST_F(MainArSceneTest, IdsThatNameNothingOrAPartNotShownSelectNothing) {
    // The record is found although the muscles are not shown, because the lookup reads the
    // database and not the scene.
    const std::int32_t muscle = Record("Left frontalis").Id;
    MobileAnatomyModel model = Skeleton();
    model.SelectedObject = 2147483647;
    model.IsolatedObject = muscle;
    // Mixes an id of 0, a muscle that is not shown and a bone that is. The first two must not keep
    // the bone from being hidden.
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
    // Without a region here, the later check that none is selected would pass with nothing to
    // clear.
    ASSERT_TRUE(region);
    Get<Subparts>()->SetSelectedSubpart(region);
    // The snapshot names no fade-others object and no region, and that absence has to overwrite
    // what was set above.
    Load(Skeleton());
    EXPECT_FALSE(Get<IInverseFadeModule<Item>>()->InverseFadedObject());
    EXPECT_FALSE(Get<Subparts>()->SelectedSubpart());
    EXPECT_FALSE(View("Left femur")->Collection().IsFaded());
}

TEST_F(MainArSceneTest, ASystemThatGoesOffTakesItsFadeOthersAndItsRegionAlong) {
    Get<Subparts>()->SetSubpartType(SubpartType::SP0);
    Get<Subparts>()->SetSelectedSubpart(View("Right hip bone")->GetSubpartInstance(SubpartType::SP0, 2));
    Get<IInverseFadeModule<Item>>()->SetInverseFadedObject(View("Left femur"));
    // Switched on first, so that another system is still shown when the skeleton goes off.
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
    // Fade-others ends while the muscle is switched off. When it comes back it must have caught up
    // with that, and not still carry the fade it left with.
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
    // The command is run directly, without the function stack, so Execute and UnExecute are tested
    // alone.
    FuncCommands::SetHiddenFuncCommand unhide(manubrium, false, *factory);
    unhide.Execute(true);
    EXPECT_FALSE(sternum->IsHidden());
    // Unhiding the region also showed its bone, so undoing it has to take back both and not just
    // the region's own mark.
    unhide.UnExecute(true);
    EXPECT_TRUE(sternum->IsHidden());
}

TEST_F(MainArSceneTest, IsolatingARegionIsolatesItsBoneWithItsRegions) {
    // A region is passed in, but the module reports the whole bone as isolated, so callers cannot
    // expect to read back the object they set.
    Get<IIsolateModule<Item>>()->SetIsolatedObject(View("Manubrium"));
    EXPECT_EQ(Get<IIsolateModule<Item>>()->IsolatedObject(), View("Sternum"));
    EXPECT_EQ(View("Body of sternum")->IsIsolated(), true);
    EXPECT_FALSE(View("Left femur")->GetNode().IsActiveInHierarchy());
    Get<IIsolateModule<Item>>()->SetIsolatedObject(nullptr);
    EXPECT_TRUE(View("Left femur")->GetNode().IsActiveInHierarchy());
    // The state has three values: true for what is isolated, false for what is put away for it,
    // and empty when nothing is isolated. Comparing with false would not do here.
    EXPECT_EQ(View("Body of sternum")->IsIsolated(), std::nullopt);
}

TEST_F(MainArSceneTest, ResettingASystemKeepsWhatItSharesWithOneThatStays) {
    const auto hide = Get<::Modules::ITypedHideModule<Item>>();
    Switch(SystemType::Muscular, true);
    hide->SetItemHidden(*View("Left frontalis"), true);
    hide->SetItemHidden(*View("Left femur"), true);
    // The femur belongs to the skeleton, which stays, so its mark survives this reset. The reset
    // without a list below then clears it.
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
    // The body is put away as soon as a name is set, but the animation counts as active only once
    // it has loaded, hence the wait.
    RunUntil([&] { return animations->ActiveAnimation().has_value(); });
    EXPECT_EQ(animations->AnimationSpeed(), 1);
    animations->SetActiveAnimation(std::nullopt);
    EXPECT_TRUE(container->IsVisible());
    EXPECT_FALSE(animations->ActiveAnimation());
    animations->SetActiveAnimation("");
    EXPECT_FALSE(container->IsVisible()) << "An empty name puts the body away";
    // Announced before the call that logs it.
    Testing::ExpectError("no animation");
    animations->SetActiveAnimation("../tables/subparts");
    RunFrames(5);
    EXPECT_FALSE(animations->ActiveAnimation());
    // The empty name above had put the body away, so a refused name has to bring it back and not
    // merely leave things as they were.
    EXPECT_TRUE(container->IsVisible());
}

// A tap's ray meets only structures, and no further than it reaches.
TEST_F(MainArSceneTest, ATapsRayPassesWhatStandsOnOtherLayersAndEndsAtItsReach) {
    const Camera& camera = Find<::UI::CameraSetup>()->Camera();
    // Aims at the centre of the sternum's bounds as the camera sees it, so the ray is sure to pass
    // through the body.
    const Vec2 point = camera.WorldToScreenPoint(View("Sternum")->Mesh().MeshCollider().Bounds().Center());
    const Ray ray = camera.ScreenPointToRay(point);
    const auto met = Service<Physics>().Raycast(ray);
    ASSERT_TRUE(met);
    // Whatever the ray meets first is the reference for the last tap. It need not be the sternum,
    // as another structure may stand in front of it.
    const Ref<Item> first = met->collider->GetNode().Get<::Views::MeshItemInstance>()->ItemReference().As<Item>();
    ASSERT_TRUE(first);
    // A pane between the camera and the body.
    Node& pane = world->ActiveScene().AddNode("Pane").SetPosition(ray.origin + ray.direction * 0.5f);
    // A thin box half a unit along the ray, ahead of the body.
    pane.Add<BoxCollider>({.size = {1, 1, 0.01f}});
    int taps = 0;
    // Counting the taps tells a tap that selected nothing from one that never arrived. The
    // subscription is held in a local so that it lasts as long as the test.
    const Subscription counting = Find<InputHandler>()->TapProcessor().Tapped().Subscribe([&] { ++taps; });
    const auto tap = [&] {
        const int before = taps;
        Service<Touchscreen>().PressFinger(1, point);
        // A frame passes with the finger down and another after it lifts, so that the input
        // handling sees both states.
        RunFrames();
        Service<Touchscreen>().LiftFinger(1, point);
        RunFrames();
        // Apart from the next, which would make a double tap.
        RunFor(std::chrono::milliseconds(500));
        EXPECT_EQ(taps, before + 1) << "Nothing covers the point";
        return Get<::Modules::ISelectionModule<Item>>()->SelectedObject();
    };

    // Each from nothing selected, before the selection's panel covers the screen.
    EXPECT_EQ(tap(), nullptr) << "A collider of the structures' layer stands in the way";
    pane.SetActive(false);
    // A reference into the handler's live settings, so that writing to it changes the next tap's
    // ray.
    auto& reach = Find<InputHandler>()->RaycastSettings().maxDistance;
    // Keeps the old reach while setting 0.4. The pane is off now, so what stops this tap from
    // selecting is the distance alone.
    const float far = std::exchange(reach, 0.4f);
    EXPECT_EQ(tap(), nullptr);
    reach = far;
    // The pane stands where it stood during the first tap, and the reach is back. Its layer is the
    // one difference, and the tap now selects the structure behind it.
    pane.SetLayer(Layer::Ui).SetActive(true);
    EXPECT_EQ(tap(), first);
}

// Below 3,000 MB a system that goes off gives back its parts and its groups' materials, but never the skeleton's
// torso, which every load keeps; from 3,000 MB it keeps them all.
TEST_F(MainArSceneTest, BelowThreeThousandMegabytesASystemThatGoesOffGivesBackItsPartsButNotTheTorso) {
    int unloads = 0;
    // Unloading is observed through the log. The comparison yields a bool, so each matching line
    // adds 1.
    const Log::Listener listener(
        [&](Log::Level, std::string_view line) { unloads += line.starts_with("Unused assets unloaded"); });
    // 2800 lies below the limit and 3000 exactly on it. As 3000 < 3000 is false, the second pass
    // expects everything to be kept.
    for (const int megabytes : {2800, 3000}) {
        SCOPED_TRACE(megabytes);
        Service<SystemInfo>().SetDeviceMemory(megabytes);
        const bool releases = megabytes < 3000;
        Switch(SystemType::Muscular, true);
        // Held across the switch, so that the material found after switching on again can be
        // compared with this one.
        const auto material = View("Left frontalis")->Collection().Material();
        // Set to zero after switching on, so that unloads before this point do not count towards
        // the one expected.
        unloads = 0;
        Switch(SystemType::Muscular, false);
        // One line serves both passes. At 2800 the view is null and releases is true; at 3000 the
        // view exists and releases is false.
        EXPECT_EQ(View("Left frontalis") == nullptr, releases);
        // And the memory that the parts took goes back to the system.
        RunFrames(4);
        EXPECT_EQ(unloads, releases ? 1 : 0);
        Switch(SystemType::Muscular, true);
        ASSERT_TRUE(View("Left frontalis"));
        EXPECT_EQ(View("Left frontalis")->Collection().Material() != material, releases) << "made afresh";

        Switch(SystemType::Skeletal, false);
        EXPECT_TRUE(View("Sternum")) << "The torso of the skeleton is never given back";
        EXPECT_EQ(View("Left femur") == nullptr, releases);
        // Returns to the skeleton alone, the state in which the first pass began, so that the
        // second starts from the same point.
        Switch(SystemType::Skeletal, true);
        Switch(SystemType::Muscular, false);
    }
}

// The heart is one part of both arteries and veins: while either is shown, neither its part nor its group's materials
// are given back.
TEST_F(MainArSceneTest, BelowThreeThousandMegabytesAPartThatAShownSystemSharesStays) {
    Service<SystemInfo>().SetDeviceMemory(2800);
    Switch(SystemType::Arteries, true);
    Switch(SystemType::Veins, true);
    const auto heart = View("Left ventricle")->Collection().Material();
    // The veins are still shown, so the heart has to stay with its material, while the aorta,
    // which the arteries alone use, goes.
    Switch(SystemType::Arteries, false);
    EXPECT_FALSE(View("Ascending aorta")) << "A part of the arteries alone goes";
    ASSERT_TRUE(View("Left ventricle"));
    EXPECT_TRUE(View("Left ventricle")->GetNode().IsActiveInHierarchy());
    EXPECT_EQ(View("Left ventricle")->Collection().Material(), heart);
    // The last system that shows the heart goes off, and now the heart is given back too.
    Switch(SystemType::Veins, false);
    EXPECT_FALSE(View("Left ventricle"));
}

TEST_F(MainArSceneTest, ASnapshotPastItsOwnCapFailsBeforeItsMarksAndLeavesTheBodyUnloaded) {
    MobileAnatomyModel model = Skeleton();
    // Three systems against a cap of 2. Load would leave this cap alone, since it fills in only a
    // missing one.
    model.MaxSystemCount = 2;
    model.ActiveSystems = {SystemType::Skeletal, SystemType::Muscular, SystemType::Nervous};
    for (const SystemType system : model.ActiveSystems) model.SystemStructureLevels[system] = 0;
    model.SelectedObject = Record("Left femur").Id;
    // Calls the loader directly, because Load asserts that the model ends up loaded. The selection
    // in the model shows whether marks were applied before the failure.
    EXPECT_ANY_THROW(Await(Loader().LoadModel(model)));
    EXPECT_FALSE(Loader().ModelLoaded());
    EXPECT_FALSE(Get<::Modules::ISelectionModule<Item>>()->SelectedObject());
    // After a failed load there is no model to read, and asking for one throws instead of
    // returning a partial one.
    EXPECT_ANY_THROW((void)Loader().GetModel());
    // The next load that fits brings it back.
    Load(Skeleton());
    EXPECT_TRUE(Loader().ModelLoaded());
}

// Only what can be seen and is meant to be tapped meets a tap's ray; a mark of one item draws on a copy of its own, and
// taking the mark off brings back the group's shared material.
TEST_F(MainArSceneTest, AStructureTakesTapsOnlyWhileSeenAndMeantToBeAndDrawsAloneOnlyWhileMarked) {
    const Ref<Item> femur = View("Left femur");
    const auto& shared = femur->Collection().Material();
    const auto drawn = [&] { return femur->Mesh().MeshRenderer().SharedMaterial(); };
    const auto collider = [&] { return femur->Mesh().MeshCollider().IsEnabled(); };
    ASSERT_EQ(drawn(), shared);
    ASSERT_TRUE(collider());
    // Calling set with true puts the mark on, and with false takes it off. The two flags say what
    // is expected while it is on: whether the collider is enabled and whether the item draws with
    // a material other than the shared one.
    struct Case {
        const char* mark;
        std::function<void(Item&, bool)> set;
        bool tapped, ownMaterial;
    };
    // SetInverseFaded and SetIsolated take two flags. A true first flag marks the item itself,
    // false with false marks it as standing back for another, and false with true is the plain
    // state. So "isolated away" goes from (false, false) to (false, true), while "isolated" goes
    // from (true, true) to the same (false, true).
    const Case cases[] = {
        {"selected", [](Item& item, bool on) { item.SetSelected(on); }, true, true},
        {"hidden", [](Item& item, bool on) { item.SetHidden(on); }, false, false},
        {"faded", [](Item& item, bool on) { item.SetFaded(on); }, false, true},
        {"levelled out", [](Item& item, bool on) { item.SetLeveled(on); }, false, false},
        {"kept by fade-others", [](Item& item, bool on) { item.SetInverseFaded(on, true); }, true, false},
        {"fading for another", [](Item& item, bool on) { item.SetInverseFaded(false, !on); }, false, false},
        {"isolated", [](Item& item, bool on) { item.SetIsolated(on, true); }, true, false},
        {"isolated away", [](Item& item, bool on) { item.SetIsolated(false, !on); }, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mark);
        test.set(*femur, true);
        EXPECT_EQ(collider(), test.tapped);
        EXPECT_EQ(drawn() != shared, test.ownMaterial);
        if (std::string_view(test.mark) == "faded") EXPECT_FLOAT_EQ(drawn()->Color().a, 0.5f);
        // The same femur serves all cases, so each has to leave it plain for the next; the two
        // checks after this confirm it.
        test.set(*femur, false);
        EXPECT_TRUE(collider());
        EXPECT_EQ(drawn(), shared);
    }
}

// The glow adds to the bone's own colour, so that a pale bone lit in its system's pale colour still visibly brightens:
// after half a second it glows, a second later it dims to dark, and a second after that it glows again.
TEST_F(MainArSceneTest, ASelectedStructurePulsesInItsSystemsColourOverItsOwn) {
    const Ref<Item> femur = View("Left femur");
    Get<::Modules::ISelectionModule<Item>>()->SetSelectedObject(femur);
    // Asks the renderer for its material at each reading, since a selected item draws with a copy
    // of its own and not with the shared one.
    const auto glow = [&] {
        return femur->Mesh().MeshRenderer().SharedMaterial()->GetColor(PropertyId("_EmissionColor"));
    };
    // The glow is compared exactly, so the highlight's alpha is set to 1 first.
    const Color lit = femur->HighlightColor().WithAlpha(1);
    // The three readings fall 1.0, 2.4 and 3.8 seconds after the selection: lit, nearly dark, lit.
    RunFor(std::chrono::milliseconds(1000));
    EXPECT_EQ(glow(), lit);
    RunFor(std::chrono::milliseconds(1400));
    // The limit applies to the sum of the three channels and leaves room for a glow that is not
    // quite out at this moment.
    EXPECT_LT(glow().r + glow().g + glow().b, 0.35f) << "nearly dark";
    // Past the glow's return and the pause before the next cycle.
    RunFor(std::chrono::milliseconds(1400));
    EXPECT_EQ(glow(), lit);
}

} // namespace
} // namespace Mobile::Modules
