/*
 * Runs the anatomy presenter in a loaded scene through its switches for systems, levels, hiding,
 * locations and databases, and through the sorting and pulling of loose structures. A test gives
 * commands to the presenter or to the interaction presenter, awaits the task or lets time run, and
 * then compares snapshots, shown parts or positions. A snapshot equal to a default model means
 * that no state was left behind. The last two tests try the makers of sorted places alone, without
 * a scene.
 */
#include "anatomy/commands/anatomy_commands.h"
#include "anatomy/container/interactive_system_container.h"
#include "anatomy/disassembly/anatomy_sphere_item.h"
#include "anatomy/items/interactive_anatomy_item_instance_collection.h"
#include "anatomy/presentation/viewer.h"
#include "anatomy/presenter/sorting_rings.h"
#include "engine/devices/xr.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/objects/object_database.h"
#include "foundation/services/build_settings.h"
#include "support/anatomy_test.h"
#include "support/picture_test.h"
#include "vr_input/interaction/interaction_presenter.h"

using namespace Engine;
using namespace std::chrono_literals;

using namespace Database;
using enum SystemType;
using Presenters::ItemView;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::Near;
using VR::Models::AnatomyModel;

namespace {

class AnatomyPresenterTest : public Testing::AnatomyTest {
protected:
    using AnatomyTest::AnatomyTest;

    static bool IsShown(std::string_view name) {
        // There is no view while the structure's part is not loaded, and that counts as not shown.
        const auto view = Anatomy().GetItemView(Record(name));
        return view && view->MeshRenderer().IsActiveAndEnabled();
    }
    static std::set<std::string> ShownParts() {
        std::set<std::string> ids;
        // A set, so two results compare equal whatever order the parts were loaded in.
        for (const auto& part : Anatomy().ShownCollections()) ids.insert(part->StringId());
        return ids;
    }
    static std::size_t ShownCount() {
        // Counts by the renderer's own switch, whether or not its node is active, so a count is
        // only steady once running fades have ended.
        return std::ranges::count_if(FindAll<ItemView>(), [](auto& view) { return view->MeshRenderer().IsEnabled(); });
    }
    static FunctionsStack::FunctionStack& History() { return ApplicationController::Instance()->FunctionStack(); }
    static Presenters::InteractionPresenter& Interaction() { return *Presenters::InteractionPresenter::Instance(); }

    void Switch(SystemType system, bool value) { Await(Anatomy().SetSystemActiveAsync(system, value)); }
    /// Leaves it in the air before the body.
    ItemView& TakeOut(ItemView& item) {
        // The grab comes first, so that the structure counts as moved by hand, and the throw has
        // no speed, so that it stays where it was put. Its sphere appears only some time later.
        Interaction().Grab(item, hand, false, false);
        item.Transform().SetPosition({0.6f, 1.2f, 0.4f});
        Interaction().Throw(item, hand, Vec3(0), Vec3(0));
        return item;
    }

    Node& hand = Scenes::EnsureApplicationNode().AddChild("Hand");
};

TEST_F(AnatomyPresenterTest, TheLastRequestDecidesWhetherASystemIsOnHoweverOftenItWasAsked) {
    LoadAnatomy();
    const auto skeleton = ShownParts();
    // Neither request is awaited, so both may still be under way when the awaited switch off
    // comes. That one was asked for last and must win.
    for (const bool value : {true, true}) Anatomy().CmdSetSystemActiveAsync(Digestive, value);
    Switch(Digestive, false);
    EXPECT_EQ(ShownParts(), skeleton);

    // The pancreas belongs to both.
    Await(Anatomy().SetSystemsActiveAsync({Endocrine, Endocrine}, true));
    // Digestive is already off here. Asking again must not take the pancreas from Endocrine.
    Switch(Digestive, false);
    EXPECT_TRUE(IsShown("Pancreas"));
    // One switch off is enough, although the list above named Endocrine twice: a system is on or
    // off and does not count its requests.
    Switch(Endocrine, false);
    EXPECT_EQ(ShownParts(), skeleton);
    EXPECT_THAT(Anatomy().ActiveSystems(), ElementsAre(Skeletal));
}

TEST_F(AnatomyPresenterTest, ASharedStructureKeepsItsStateUntilItsLastSystemLetsGo) {
    LoadAnatomy({.ActiveSystems = {{Digestive}, {Endocrine}}});
    ItemView &pancreas = Structure("Pancreas"), &stomach = Structure("Stomach");
    // Compares the shader of the current original material with the one the item began with, by
    // address.
    const auto isFaded = [&] { return &pancreas.OriginalMaterial()->Shader() != &pancreas.OriginalShader(); };
    Anatomy().CmdSetFaded(Digestive, true);
    Anatomy().CmdSetFaded(Endocrine, true);
    Anatomy().CmdSetHighlighted(pancreas, true);
    Anatomy().CmdSetHidden(stomach, true);
    TakeOut(pancreas);

    // The pancreas still belongs to Endocrine and keeps its looks and its place in the air. The
    // stomach has no other system, so its hiding ends here.
    Switch(Digestive, false);
    EXPECT_TRUE(isFaded() && pancreas.IsHighlighted() && pancreas.IsPicked());
    EXPECT_FALSE(stomach.IsHidden());

    Switch(Endocrine, false);
    EXPECT_FALSE(isFaded() || pancreas.IsHighlighted() || pancreas.IsPicked());
    EXPECT_EQ(Snapshot(), AnatomyModel());
}

TEST_F(AnatomyPresenterTest, PeelingAndHidingCanBeUndoneAndRedone) {
    LoadAnatomy({.ActiveSystems = {{.SystemType = Muscular, .Level = 1}}});
    const std::size_t whole = ShownCount();
    // The half second lets a fade end, since a structure is drawn until then and would still be
    // counted.
    const auto shownAfterFade = [&] { return RunFor(0.5s), ShownCount(); };
    // The system is loaded whole at level 1, so there is no level to add, and a call that changes
    // nothing must leave no step to undo.
    Anatomy().AddLevel(Muscular);
    EXPECT_THAT(History().GetUndoFunctions(), IsEmpty());

    Anatomy().SubLevel(Muscular);
    const std::size_t peeled = shownAfterFade();
    EXPECT_LT(peeled, whole);
    History().Do(std::make_shared<VR::FuncCommands::SetHiddenFuncCommand>(Find<ItemView>(), true, Anatomy()));
    // Exactly one less, so the view found has to be one that the peeling left in sight.
    EXPECT_EQ(shownAfterFade(), peeled - 1);
    History().Undo();
    // The first undo takes back the hiding, the second the peeling.
    History().Undo();
    EXPECT_EQ(shownAfterFade(), whole);
    // One redo brings back the peeling alone, so the count is that of before the hiding.
    History().Redo();
    EXPECT_EQ(shownAfterFade(), peeled);

    // Far more steps than there are levels: the level has to stop at the system's highest.
    for (int step = 0; step < 20; ++step) Anatomy().SubLevel(Muscular);
    EXPECT_EQ(Snapshot().ActiveSystems[0].Level,
              Anatomy().GetSystemData(Muscular, DatabaseType::Male)->MaxStructureLevel);
    Switch(Muscular, false);
    // Switching a system off forgets its level, and it comes back whole.
    Switch(Muscular, true);
    EXPECT_EQ(shownAfterFade(), whole);
}

TEST_F(AnatomyPresenterTest, HidingASubpartHidesItsParentAndOnlyDetailPartsUnfold) {
    LoadAnatomy();
    ItemView& sternum = Structure("Sternum");
    const Ref<ItemView> piece = sternum.Parts().at(0);
    Anatomy().CmdSetHighlighted(piece, true);
    // Hiding the piece takes the whole sternum with it and drops the highlight set just before.
    Anatomy().CmdSetHidden(piece, true);
    // The sternum is made of subparts and is no DetailPart, so this request must leave no trace in
    // the snapshot.
    Anatomy().CmdSetDisassembled(sternum, true);
    EXPECT_TRUE(sternum.IsHidden());
    EXPECT_THAT(Snapshot().HiddenItems, ElementsAre(sternum.Id(), piece->Id()));
    EXPECT_THAT(Snapshot().HighlightedItems, IsEmpty());
    EXPECT_THAT(Snapshot().DisassembledItems, IsEmpty());

    Anatomy().CmdResetHiddenItems();
    EXPECT_FALSE(sternum.IsHidden());
    EXPECT_THAT(Snapshot().HiddenItems, IsEmpty());
}

/// On each pack that has been built: the atlas only where its data was found.
class SnapshotOnEachPack : public AnatomyPresenterTest, public testing::WithParamInterface<std::string> {
protected:
    // The fixture has to load some pack before the test body can skip, so a pack that is not there
    // is replaced by the builtin one.
    SnapshotOnEachPack() : AnatomyPresenterTest(Built(GetParam()) ? GetParam() : "builtin") {}

    static bool Built(const std::string& pack) {
        return std::filesystem::exists(ContentPack::DefaultFolder().parent_path() / pack / "manifest.json");
    }
};

TEST_P(SnapshotOnEachPack, ASnapshotGivesAFreshSceneTheSameStateAndPicture) {
    // Must come before the check of the folder, which would fail on the builtin pack that stands
    // in.
    if (!Built(GetParam())) GTEST_SKIP() << "There is no " << GetParam() << " pack";
    ASSERT_EQ(Service<CurrentContent>().Pack().Folder().filename(), GetParam());
    const auto expectSameAfterReload = [&] {
        // Two seconds let fades and movements end. Otherwise the picture would catch a state that
        // the snapshot does not hold.
        RunFor(2s);
        const std::string line = Snapshot().ToJson();
        const Image picture = Testing::Picture(96, 96);
        // The moved objects are recorded as the lambda is made, while the old scene is still
        // there. Both records are handed over during the setup of the new scene, as its starting
        // state.
        LoadAnatomy([line, moved = Interaction().Snapshot()](Scene&, auto& presenter) {
            presenter.SetStartModel(AnatomyModel::FromJson(line));
            presenter.Wiring().interactionPresenter->SetModelToLoad(moved);
        });
        RunFor(2s);
        EXPECT_EQ(Snapshot().ToJson(), line);
        // A mismatch prints the snapshot line that led to it, not thousands of pixels.
        EXPECT_TRUE(Testing::Picture(96, 96).pixels == picture.pixels) << line;
    };

    // The first round piles up states that could disturb each other: a peeled, highlighted and
    // faded system, a subpart type, single hidden and highlighted bones, an unfolded skull and a
    // loose humerus.
    LoadAnatomy();
    Switch(Muscular, true);
    Anatomy().SubLevel(Muscular);
    Anatomy().CmdSetHighlighted(Muscular, true);
    Anatomy().CmdSetFaded(Muscular, true);
    Anatomy().CmdSetSubpartType(SubpartType::SP1);
    Anatomy().CmdSetHidden(Structure("Left femur"), true);
    Anatomy().CmdSetHighlighted(Structure("Right femur"), true);
    Anatomy().CmdSetDisassembled(Structure("Skull"), true);
    TakeOut(Structure("Left humerus"));
    expectSameAfterReload();

    // Goes on from the reloaded scene, so the state restored by the first round has to be workable
    // and not only look right.
    Switch(Muscular, false);
    // Not awaited: the system switched on next is asked for while the change of body may still be
    // under way.
    Anatomy().CmdToggleDatabaseTypeAsync(DatabaseType::Female);
    Switch(Digestive, true);
    Anatomy().CmdSetSliceEnabled(true);
    Anatomy().CmdSetHighlighted(Digestive, true);
    expectSameAfterReload();

    Anatomy().CmdSetAntModeEnabled(true);
    RunFor(2s);
    Anatomy().CmdSetHidden(Structure("Sternum"), true);
    expectSameAfterReload();
}

INSTANTIATE_TEST_SUITE_P(, SnapshotOnEachPack, testing::Values("builtin", "atlas"));

TEST_F(AnatomyPresenterTest, ASnapshotLoadsWithoutWhatTheContentDoesNotKnow) {
    LoadAnatomy();
    // The same bone has one id in each database, and the woman's is unknown to the man's body that
    // is loaded below.
    const std::int32_t femur = Record("Left femur").Id, womansFemur = Record("Left femur", DatabaseType::Female).Id;
    // Of the hidden ids only the femur is known to this body. Of the systems, 77 does not exist,
    // Eye is none of a body's, and Skeletal is named twice but kept once. The other three fields
    // hold values outside their enums and fall back to the defaults.
    LoadAnatomy({.HiddenItems = {-5, femur, womansFemur, 199'999'999},
                 .ActiveSystems = {{SystemType(77)}, {Eye}, {Skeletal}, {Skeletal}},
                 .DatabaseType = DatabaseType(9),
                 .SubPartType = SubpartType(8),
                 .SelectedLocation = LocationType(-3)});
    EXPECT_EQ(Snapshot(), (AnatomyModel{.HiddenItems = {femur}, .ActiveSystems = {{Skeletal}}}));
    // One switch off must empty the scene, although the model named the skeleton twice.
    Switch(Skeletal, false);
    EXPECT_THAT(ShownParts(), IsEmpty());
}

TEST_F(AnatomyPresenterTest, ALocationShowsOnlyItsPartOfTheSkeletonCentred) {
    // Set before the scene is loaded, so that the location in the start model is taken into
    // account.
    Service<VR::Utils::BuildConfiguration>().locationsEnabled = true;
    // The first group of the veins has no part at the heart.
    LoadAnatomy({.ActiveSystems = {{Veins}}, .SelectedLocation = LocationType::Heart});
    const Node& container = Anatomy().ContainerNode();
    for (const auto& part : Anatomy().ShownCollections())
        EXPECT_THAT(part->SceneObject().Position(), Near(container.Position()));

    Await(Anatomy().SetLocationAsync(LocationType::Head));
    EXPECT_THAT(ShownParts(), ElementsAre("UniversityMale/Skeletal/Head_Skeletal"));
    EXPECT_THAT(Anatomy().ActiveSystems(), ElementsAre(Skeletal));
    // Measures the middle of the skull's bounds, not its node, and allows 8 cm, since the part is
    // centred as a whole.
    EXPECT_THAT(Structure("Skull").Collider().Bounds().Center(), Near(container.Position(), 0.08f));

    Anatomy().CmdSetSliceEnabled(true);
    Await(Anatomy().SetLocationAsync(LocationType::None));
    // Leaving the location must also end the slicing, for the snapshot is that of a default model.
    EXPECT_EQ(Snapshot(), AnatomyModel());
    EXPECT_THAT(Anatomy().InteractiveAnatomyContainer().Systems().Position(), Near(Vec3(0)));

    // A start model with a location and no system stays empty; the skeleton comes along only when
    // the location is chosen in a running scene, as above.
    LoadAnatomy({.SelectedLocation = LocationType::Head});
    EXPECT_THAT(ShownParts(), IsEmpty());
}

TEST_F(AnatomyPresenterTest, ADatabaseSwitchKeepsTheSystemsAndReleasesTheOldBodyWhateverStillNamesIt) {
    LoadAnatomy();
    Switch(Digestive, true);
    // Held as references that turn false when their view is destroyed, so the test can ask
    // afterwards whether the views are gone.
    const Ref<ItemView> held = Structure("Left femur"), sorted = TakeOut(Structure("Stomach")),
                        hidden = Structure("Right femur"), skull = TakeOut(Structure("Skull")),
                        retained = Structure("Sacrum");
    // Read now, because the view cannot be asked once it has been released.
    const std::uint32_t heldId = held->Id();
    Anatomy().CmdSetDisassembled(skull, true);
    Anatomy().CmdSortItems();
    // From here on several holders know structures of the old body: the hand, the pointer, the
    // presentation and the undo history, besides the sorting and the unfolding above. None of them
    // may keep a view alive or trip over its loss.
    Interaction().Grab(held, hand, true, false);
    Interaction().ToggleGaze(hidden, true);
    Anatomy().CmdSetPresentedObject(held);
    History().Do(std::make_shared<VR::FuncCommands::SetHiddenFuncCommand>(hidden, true, Anatomy()));

    Anatomy().CmdToggleDatabaseTypeAsync(DatabaseType::Female);
    // Asked for while the change of body may still be going on; it has to end up on the new body,
    // together with the two systems that were on before.
    Switch(Endocrine, true);
    RunFor(2s);
    EXPECT_THAT(Anatomy().ActiveSystems(), testing::UnorderedElementsAre(Skeletal, Digestive, Endocrine));
    EXPECT_THAT(ShownParts(), testing::Each(testing::StartsWith("UniversityFemale/")));
    EXPECT_FALSE(held || sorted || hidden || skull || Find<ObjectDatabase>()->GetObject(heldId));
    EXPECT_TRUE(retained);

    // The history has held a command for a bone that no longer exists. Stepping back and forth
    // over it, and the two calls that follow, must cope with that.
    for (int step = 0; step < 5; ++step) History().Undo();
    for (int step = 0; step < 5; ++step) History().Redo();
    Anatomy().ShowInfomonitor();
    Anatomy().CmdReturnAllItems(false);
    Await(Anatomy().ToggleDatabaseTypeAsync(DatabaseType::Male));
    // The right femur was hidden and the skull unfolded before the switch, and the left femur was
    // in a hand. They come back plainly shown.
    EXPECT_TRUE(IsShown("Left femur") && IsShown("Right femur") && IsShown("Skull"));

    Await(Anatomy().ToggleDatabaseTypeAsync(DatabaseType::Microanatomy));
    EXPECT_THAT(Anatomy().ActiveSystems(), ElementsAre(Eye));
    // None of the tissues' systems is a body's: the body comes back with its skeleton, not empty.
    Await(Anatomy().ToggleDatabaseTypeAsync(DatabaseType::Female));
    EXPECT_THAT(Anatomy().ActiveSystems(), ElementsAre(Skeletal));
    EXPECT_THAT(ShownParts(),
                testing::AllOf(testing::Not(IsEmpty()), testing::Each(testing::StartsWith("UniversityFemale/"))));
}

TEST_F(AnatomyPresenterTest, SelectingAnItemEndsWithOnlyItsSystemAndTheItemPresented) {
    Service<VR::Utils::BuildConfiguration>().locationsEnabled = true;
    LoadAnatomy();
    const auto& micro = Anatomy().GetItemsForDatabaseType(DatabaseType::Microanatomy);
    // Takes the first leaf of the tooth's system; the search result is used unchecked, so the
    // content must have one.
    const auto ofTooth = std::ranges::find_if(micro, [](const auto& entry) {
        return entry.second.SystemType == Tooth && entry.second.ItemType == ItemType::Leaf;
    });
    // One item from each database, so each selection also changes the database. The pointers lead
    // to database rows, not to views, and so outlive those changes.
    for (const AnatomyItem* item :
         {&ofTooth->second, &Record("Stomach", DatabaseType::Female), &Record("Left femur")}) {
        Await(Anatomy().CmdSetSelectedItemAsync(*item));
        EXPECT_THAT(Anatomy().ActiveSystems(), ElementsAre(item->SystemType));
        EXPECT_EQ(Anatomy().ActiveLocation(), item->LocationType);
        // Only the new item is highlighted, so the previous selection's highlight has to go.
        EXPECT_THAT(Snapshot().HighlightedItems, ElementsAre(item->Id));
        EXPECT_TRUE(Anatomy().PresentedInteractiveObject().Value() == Anatomy().GetItemView(*item));
        EXPECT_TRUE(IsShown(item->ReadableId));
    }
}

TEST_F(AnatomyPresenterTest, SortingPutsTheLooseItemsOnRingsAndLeavesTheBodyAlone) {
    // With XR active the sort uses rings around the player's room; without it, the places at a
    // desk.
    Service<Xr>().Edit().active = true;
    LoadAnatomy();
    ItemView &held = Structure("Left femur"), &skull = Structure("Skull"), &foot = Structure("Skeleton of left foot");
    const Vec3 sacrum = Structure("Sacrum").Transform().Position();
    // Held by another hand, because TakeOut uses the fixture's own. A structure in a hand must
    // keep its place and use up none on the rings.
    Interaction().Grab(held, hand.AddChild("Other hand"), false, false);
    const Vec3 heldAt = held.Transform().Position();
    TakeOut(skull);
    RunFor(1s);
    ASSERT_TRUE(skull.ManipulationSphere());
    TakeOut(foot); // It has not come to rest yet, so it has no sphere.
    std::vector<Ref<ItemView>> bones;
    for (const auto& view : FindAll<ItemView>())
        if (bones.size() < 13 && view->ItemData().ReadableId.ends_with(" rib")) bones.push_back(TakeOut(*view));

    Anatomy().CmdSortItems();
    RunFor(1s);
    // A place 1.5 m out from the vertical axis, turned by the angle about it and raised to the
    // height.
    const auto onRing = [](float angle, float height) {
        return Near(Euler(0, angle, 0) * Vec3(0, height, 1.5f), 0.01f);
    };
    // Places go out in the order in which the structures were taken out, from 69 degrees in steps
    // of 24. The skull gets 69 and the foot 93; bones[11] is fourteenth at 69 + 13 * 24 = 381,
    // which is 21.
    EXPECT_THAT(skull.Transform().Position(), onRing(69, 0.75f));
    ASSERT_TRUE(skull.ManipulationSphere());
    // The place is given to the skull's node and not to its sphere, whose centre lies more than 5
    // cm higher.
    EXPECT_GT(skull.ManipulationSphere()->GetNode().Position().y, skull.Transform().Position().y + 0.05f);
    EXPECT_THAT(foot.Transform().Position(), onRing(93, 0.75f));
    EXPECT_THAT(bones.at(11)->Transform().Position(), onRing(21, 0.75f));
    // The fifteenth structure finds the lowest tier full and opens the next one, 0.7 higher, at 45
    // degrees.
    EXPECT_THAT(bones.at(12)->Transform().Position(), onRing(45, 1.45f));
    EXPECT_THAT(held.Transform().Position(), Near(heldAt));
    EXPECT_THAT(Structure("Sacrum").Transform().Position(), Near(sacrum));
}

// A structure that rests in the air is carried by its sphere, from some time after it stopped, and a pull lifts it out
// of the body: in a room each comes at its own moment on each member, and the place that a sort gives must depend on
// neither.
TEST_F(AnatomyPresenterTest, AStructureTakesOneSortedPlaceWhetherItRestsInItsSphereYetOrIsOnlyJustPulled) {
    Service<Xr>().Edit().active = true;
    LoadAnatomy();
    ItemView& skull = Structure("Skull");
    std::vector<std::array<Vec3, 3>> sorted;
    for (const std::string_view before : {"rested", "still moving", "pulled in the same frame"}) {
        SCOPED_TRACE(before);
        if (before == "pulled in the same frame") {
            // No frame runs between this pull and the sort, so the structure has hardly begun to
            // move.
            Interaction().Accio(skull, {0.6f, 1.2f, 0.4f}, 0, false, false);
        } else {
            // On its side, so that the sort has to set the rotation too and not only the position.
            TakeOut(skull).Transform().SetRotation(Euler(0, 0, 90)); // Let go of on its side.
            if (before == "rested") RunFor(1s);
            // Makes sure that the round really tests the case it is named after.
            ASSERT_EQ(bool(skull.ManipulationSphere()), before == "rested");
        }
        Anatomy().SortItems();
        RunFor(1s);
        EXPECT_TRUE(skull.ManipulationSphere()); // It rests in its place, out of the body.
        const Node& node = skull.Transform();
        // Position, forward and up together fix the whole pose.
        sorted.push_back({node.Position(), node.Forward(), node.Up()});
        // Sends the skull home, so that each round begins with it in the body.
        Anatomy().ReturnMovedItems();
        RunFor(1s);
    }
    for (std::size_t way = 1; way < sorted.size(); ++way)
        for (std::size_t i = 0; i < 3; ++i) EXPECT_THAT(sorted[way][i], Near(sorted[0][i], 1e-3f)) << way;
}

// In a room a pull of a structure that is being hidden comes to each member at its own moment of the fade: it takes the
// structure out alike, whether the fade has ended or not.
TEST_F(AnatomyPresenterTest, APullOfAHiddenStructureTakesItOutHoweverFarItsFadeHasCome) {
    LoadAnatomy();
    for (const bool faded : {false, true}) {
        SCOPED_TRACE(faded ? "faded" : "fading");
        ItemView& femur = Structure("Left femur");
        Anatomy().CmdSetHidden(femur, true);
        if (faded) RunFor(1s);
        // The node stays active during the fade and is switched off at its end, which tells the
        // two rounds apart.
        ASSERT_EQ(femur.Transform().IsActiveInHierarchy(), !faded);
        Interaction().Accio(femur, {0.4f, 1.3f, 2.5f}, 0, false, false);
        RunFor(2s);
        // The femur has to be listed once, as the single moved structure, in both rounds.
        EXPECT_THAT(Interaction().MovedObjects(), ElementsAre(Ref<Views::IPickable>(femur)));
        Anatomy().CmdReturnAllItems(false);
        RunFor(1s);
    }
}

// In a room every member makes a sort and a pull of the same item in the room's order, but some frames apart: the later
// of the two decides where the item ends, however many frames lie between them.
TEST_F(AnatomyPresenterTest, OfASortAndAPullOfOneItemTheLaterDecidesHoweverManyFramesLieBetween) {
    Service<Xr>().Edit().active = true;
    LoadAnatomy();
    ItemView& rib = TakeOut(Structure("Left femur"));
    const Vec3 pulledTo{0.4f, 1.3f, 2.5f};
    const auto sort = [] { Anatomy().SortItems(); };
    const auto pull = [&] { Interaction().Accio(rib, pulledTo, 0, false, false); };
    // A first sort on its own shows where the item belongs. As the only loose one it gets the same
    // place each time, so this serves as the yardstick for the sorts below.
    sort();
    RunFor(3s);
    const Vec3 sorted = rib.Transform().Position();
    // The two goals must lie well apart, or the tolerance of 0.01 below could not tell which call
    // won.
    ASSERT_GT(glm::distance(sorted, pulledTo), 0.5f);
    for (const bool pullLast : {true, false})
        for (const int frames : {1, 8, 30}) {
            SCOPED_TRACE(fmt::format("{} {} frames later", pullLast ? "pulled" : "sorted", frames));
            // Makes the call that has to lose; the other follows after the given number of frames,
            // down to a single one.
            pullLast ? sort() : pull();
            RunFrames(frames);
            pullLast ? pull() : sort();
            RunFor(3s);
            EXPECT_THAT(rib.Transform().Position(), Near(pullLast ? pulledTo : sorted, 0.01f));
        }
}

// A pull that has just begun, or not yet, when everything is sent home goes no further.
TEST_F(AnatomyPresenterTest, SendingEverythingHomeEndsAPullHoweverFewFramesAgoItBegan) {
    LoadAnatomy();
    ItemView& femur = Structure("Left femur");
    const Vec3 home = femur.Transform().Position();
    // With 0 the return comes in the same frame as the pull, before that has moved anything.
    for (const int frames : {0, 1, 8}) {
        SCOPED_TRACE(fmt::format("{} frames after the pull", frames));
        Interaction().Accio(femur, {0.4f, 1.3f, 2.5f}, 0, false, false);
        RunFrames(frames);
        Anatomy().ReturnAllItems(false);
        // Long enough for a pull that was not ended to arrive and show up as a wrong position.
        RunFor(3s);
        EXPECT_THAT(femur.Transform().Position(), Near(home, 0.01f));
        EXPECT_FALSE(femur.IsPicked());
    }
}

TEST_F(AnatomyPresenterTest, AtADeskSortingPutsTheLooseItemsInTheWindowBesideTheBody) {
    LoadAnatomy();
    std::vector<Ref<ItemView>> bones;
    for (const auto& view : FindAll<ItemView>())
        if (bones.size() < 15 && view->ItemData().ReadableId.ends_with(" rib")) bones.push_back(TakeOut(*view));
    Anatomy().CmdSortItems();
    RunFor(1s);

    const Camera& camera = *Viewer::PlayerCamera();
    // Any size in the proportion 16 to 9 would do, since only the ratio matters to the projection.
    const View view = camera.ViewFor({160, 90});
    const auto onScreen = [&](Vec3 point) {
        // Turns the offset from the eye into the eye's own axes, projects it and divides by w,
        // which gives -1 to 1 across the window in both directions.
        const Vec4 clip = view.projection * Vec4(glm::inverse(view.eye.rotation) * (point - view.eye.position), 1);
        return Vec2(clip) / clip.w;
    };
    for (const Ref<ItemView>& bone : bones) {
        const Vec2 at = onScreen(bone->Transform().Position());
        EXPECT_LT(glm::abs(at).x, 0.95f) << bone->ItemData().ReadableId;
        EXPECT_LT(glm::abs(at).y, 0.95f) << bone->ItemData().ReadableId;
        // The mark is a point 0.2 m beside the body's axis at a height of 1 m. Taking absolute
        // values lets a bone lie on either side.
        EXPECT_GT(glm::abs(at).x, glm::abs(onScreen(Vec3(0.2f, 1, 0))).x) << "clear of the body";
    }
}

TEST(SortingRings, WidenAfterThreeTiersAndNeverRunOutOfPlaces) {
    Presenters::SortingRings rings(2);
    std::vector<Vec3> places;
    while (places.size() < 3000) places.push_back(rings.Next().position);
    // The first tier holds 14 places and the next two 15 each, so number 29 is the first of the
    // third tier. At scale 2 the tiers are 1.4 apart, which gives 1.5 + 2 * 1.4 = 4.3.
    EXPECT_THAT(places[29], Near(Euler(0, 45, 0) * Vec3(0, 4.3f, 3)));
    // After 14 + 15 + 15 = 44 places the ring widens from 3 to 5 and begins again at the lowest
    // height, now in steps of 22 degrees.
    EXPECT_THAT(places[44], Near(Euler(0, 45, 0) * Vec3(0, 1.5f, 5)));
    EXPECT_THAT(places[45], Near(Euler(0, 67, 0) * Vec3(0, 1.5f, 5)));
    EXPECT_GT(glm::distance(places[2998], places[2999]), 0.5f);
}

TEST(SortingColumns, LeaveOutThePlacesThatADockedPanelHides) {
    // Over the upper right quarter of the view, as the info monitor is at a desk.
    Presenters::SortingColumns::View view{.aspect = 16.f / 9, .depth = 2, .covered = {Rect{{0, 0}, {10, 10}}}};
    Presenters::SortingColumns columns(view);
    int right = 0;
    for (int place = 0; place < 40; ++place) {
        const Vec3 at = columns.Next().position;
        // The middle of the view is zero on both axes, so two positive coordinates mean the
        // covered quarter.
        EXPECT_FALSE(at.x > 0 && at.y > 0) << place;
        // Adds one for a place on the right. The sum shows that the columns there are shortened
        // and not given up.
        right += at.x > 0;
    }
    EXPECT_GT(right, 0) << "below the panel";

    // With every place hidden, there are places all the same.
    view.covered = {Rect{Vec2(-100), Vec2(100)}};
    Presenters::SortingColumns hidden(view);
    // A positive z keeps the place in front of the eye, even when the covered area leaves no free
    // spot.
    for (int place = 0; place < 40; ++place) EXPECT_GT(hidden.Next().position.z, 0);
}

} // namespace
