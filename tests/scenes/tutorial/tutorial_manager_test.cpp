/*
 * Tests the tutorial manager over whole runs: which text a line gets for a device and language,
 * how the monitor's frame flashes, and what start, skip, stop and cancel do to the steps and to
 * the settings they share with the rest of the program. It also covers the items' part in this,
 * such as the level filter and the return of what was hidden. Checks made directly after a call
 * see what it does at once; those after a RunFor see what it finishes over time.
 */
#include "engine/devices/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/localization/localized_text.h"
#include "foundation/settings/interaction_settings.h"
#include "foundation/settings/settings_manager.h"
#include "tutorial_fixture.h"
#include "tutorials/tutorial/tutorial_animation_container.h"
#include "vr_shell/player/osmira_player_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Testing::Recorder;
using Testing::TutorialTest;

const PropertyId MainColor{"_Color"};

// The margin of 0.02 for each channel leaves room for a fade that is read close to its end.
void ExpectColor(Color expected, Color actual) {
    EXPECT_NEAR(expected.r, actual.r, 0.02f);
    EXPECT_NEAR(expected.g, actual.g, 0.02f);
    EXPECT_NEAR(expected.b, actual.b, 0.02f);
    EXPECT_NEAR(expected.a, actual.a, 0.02f);
}

TEST_F(TutorialTest, ALineIsTheDevicesOwnWhereItHasOneAndElseTheGeneralOne) {
    // At a desk the kind is the mouse.
    EXPECT_EQ(Manager().GetText("grab", 0), Line("tutorial_grab_text0_Mouse"));
    // Without this check the one above would prove little: if both keys had the same text, falling
    // back to the general line would pass too.
    EXPECT_NE(Manager().GetText("grab", 0), Line("tutorial_grab_text0"));
    EXPECT_EQ(Manager().GetText("changesystem", 1), Line("tutorial_changesystem_text1"));
    Start();
    EXPECT_EQ(Shown(), Line("tutorial_grab_text0_Mouse"));
}

TEST_F(TutorialTest, EveryCaptionOfTheStartMenuAndTheTutorialIsInEveryLanguage) {
    std::set<std::string> keys;
    // A set, since several captions may share a key; captions without a key have nothing to
    // translate.
    for (const auto& text : FindAll<Localization::LocalizedText>(Inactive::Include))
        if (!text->Key().empty()) keys.insert(text->Key());
    ASSERT_FALSE(keys.empty());
    auto& translations = *Localization::LocalizationManager::Instance();
    for (const auto language : Localization::AllLanguages) {
        // HasValue() takes no language and answers for the current one, so the change must be
        // complete before the keys are looked up.
        Await(translations.ChangeLanguage(language));
        for (const std::string& key : keys)
            EXPECT_TRUE(translations.HasValue(key)) << key << " in " << Localization::LanguageCode(language);
    }
}

TEST_F(TutorialTest, AtADeskALineFollowsAGamepadThatIsPluggedInOrOut) {
    Start();
    Input& input = Service<Input>();
    Manager().PrintText("lesson", 4);
    EXPECT_EQ(Shown(), Line("tutorial_lesson_text4_Mouse"));
    input.SetGamepadConnected(true);
    RunFrames(3);
    EXPECT_EQ(Shown(), Line("tutorial_lesson_text4_Gamepad"));
    // A line that the gamepad does not change stays the mouse's.
    Manager().PrintText("lesson", 0);
    EXPECT_EQ(Shown(), Line("tutorial_lesson_text0_Mouse"));
    Manager().PrintText("lesson", 4);
    input.SetGamepadConnected(false);
    RunFrames(3);
    EXPECT_EQ(Shown(), Line("tutorial_lesson_text4_Mouse"));
}

TEST_F(TutorialTest, ANewLineFlashesTheFrameAndItComesBackToItsColour) {
    Start();
    // The first line of the run sets off a flash as well, and a flash takes 1.8 s in all. The 1.5
    // s of Start() alone could leave the frame short of its colour at rest, which everything below
    // is compared with.
    RunFor(500ms);
    auto& frame = *Manager().Wiring().infomonitorMeshRenderer;
    const Color rest = frame.Properties().GetColor(MainColor);
    // The rim's last part gives the colour.
    ExpectColor(dynamic_cast<GeometryRenderer&>(frame).Materials().back()->Color(), rest);

    Manager().PrintText("grab", 1);
    // Half a second to the flash's colour, which holds for 0.3 s, and a second back.
    RunFor(560ms);
    ExpectColor({0, 0.8f, 0.8f, 0.2f}, frame.Properties().GetColor(MainColor));
    // This leads to 760 ms, still inside the hold, which ends at 800 ms. The next wait leads to
    // 1860 ms, just past the end of the way back at 1800 ms.
    RunFor(200ms);
    ExpectColor({0, 0.8f, 0.8f, 0.2f}, frame.Properties().GetColor(MainColor));
    RunFor(1100ms);
    ExpectColor(rest, frame.Properties().GetColor(MainColor));
    EXPECT_EQ(Shown(), Line("tutorial_grab_text1_Mouse"));
}

TEST_F(TutorialTest, AStopPutsBackWhatTheRunChangedAndTheNextRunBeginsAtTheFirstStep) {
    auto& interaction = OsmiraSettings::InteractionSettings::Instance();
    // Attached before the start so that it catches every change of the run.
    Recorder finished(Manager().TutorialFinished());
    Start();
    EXPECT_TRUE(OsmiraSettings::SettingsManager::Instance()->TutorialEnabled());
    EXPECT_FALSE(interaction.UndoRedoEnabled());
    EXPECT_FALSE(Manager().RadialMenuEnabled());
    Skip();
    Skip();
    EXPECT_EQ(Current(), "menu");
    EXPECT_TRUE(Step("menu").GetNode().IsActiveSelf());

    Manager().StopTutorial();
    // The settings and the manager's node are read only after this wait, as a stop takes time to
    // wind down.
    RunFor(1500ms);
    EXPECT_FALSE(OsmiraSettings::SettingsManager::Instance()->TutorialEnabled());
    EXPECT_TRUE(interaction.UndoRedoEnabled());
    EXPECT_TRUE(Manager().RadialMenuEnabled());
    EXPECT_FALSE(Step("menu").GetNode().IsActiveSelf());
    EXPECT_FALSE(Manager().GetNode().IsActiveSelf());
    // In order: finished before the run, not finished while it lasts, finished again after the
    // stop.
    EXPECT_EQ(finished.values, (std::vector{true, false, true}));

    Start();
    // The run before was stopped at menu, so this shows that the place reached is not kept.
    EXPECT_EQ(Current(), "grab");
    EXPECT_TRUE(Step("grab").Running());
    EXPECT_EQ(Shown(), Line("tutorial_grab_text0_Mouse"));
}

TEST_F(TutorialTest, ACancelEndsTheStepAndStartsNoOther) {
    Start();
    Skip();
    ASSERT_EQ(Current(), "accio");
    // No frame runs between the cancel and the checks, so the step must end within the call. It
    // remains the current step although it no longer runs, so Current() alone does not tell
    // whether a step is active.
    Manager().CancelTutorial();
    EXPECT_TRUE(Manager().Canceled());
    EXPECT_FALSE(Step("accio").Running());
    EXPECT_FALSE(Step("menu").Running());
    EXPECT_EQ(Current(), "accio");
}

TEST_F(TutorialTest, SkippingAStepEndsItOnceAndStartsTheNextOnce) {
    Start();
    Manager().Wiring().nextStepTutorial->OnClick();
    RunFor(500ms);
    EXPECT_FALSE(Step("grab").Running());
    EXPECT_TRUE(Step("accio").Running());
    EXPECT_EQ(Shown(), Line("tutorial_accio_text0_Mouse"));
    // The props are back where the run found them.
    const auto& original = Tutorial::TutorialObjectsContainer::Original();
    // The saved positions mean something only once they have been taken, so this is checked before
    // the bone is compared with them.
    EXPECT_TRUE(original.taken);
    EXPECT_NEAR(
        glm::distance(Tutorial::TutorialObjectsContainer::BoneItem().GetNode().Position(), original.boneItem.position),
        0, 1e-4f);
}

} // namespace

namespace {

TEST_F(TutorialTest, AReturnPutsBackOnlyARenderQueueThatWasSaved) {
    auto& bone = Tutorial::TutorialObjectsContainer::BoneItem();
    const auto& material = bone.MeshRenderer()->OwnMaterial();
    const int queue = material->RenderQueue();
    // A return with nothing picked before it: there is no saved queue, and the material must keep
    // the one it has.
    bone.OnReturn(0s);
    EXPECT_EQ(material->RenderQueue(), queue);
    bone.SetPickedRenderQueue(4000);
    EXPECT_EQ(material->RenderQueue(), 4000);
    // Setting the picked queue saved the old one, so this return has something to put back in
    // place of 4000.
    bone.OnReturn(0s);
    EXPECT_EQ(material->RenderQueue(), queue);
}

TEST_F(TutorialTest, TheLevelFilterHidesWhatLiesBelowTheLevelAndAHiddenItemCannotBePointedAt) {
    auto& muscles = Tutorial::TutorialObjectsContainer::SystemSceneObject(Database::SystemType::Muscular);
    const auto items = Tutorial::TutorialInteractiveAnatomyItem::GetChildItems(muscles);
    ASSERT_GE(items.size(), 6u);
    std::map<int, int> shown;
    for (const auto& item : items) {
        item->ShowLevelAndGreater(2);
        // Adding 0 for a hidden item still makes an entry for its level. With a filter of 2,
        // levels 2 and 3 keep some items and level 1 ends at 0.
        shown[item->StructureLevel()] += item->IsShown() ? 1 : 0;
        // The collider goes with the visibility; left on, it would let the hand point at something
        // that cannot be seen.
        EXPECT_EQ(item->Collider()->IsEnabled(), item->IsShown());
    }
    EXPECT_EQ(shown[1], 0);
    EXPECT_GT(shown[2], 0);
    EXPECT_GT(shown[3], 0);
    for (const auto& item : items) item->ShowLevelAndGreater(1);
    for (const auto& item : items) EXPECT_TRUE(item->IsShown());
}

} // namespace

namespace {

TEST_F(TutorialTest, AStopWhileHidingInAntModeBringsBackWhatWasHiddenAndEndsHidingAndAntMode) {
    Start();
    for (int step = 0; step < 12; ++step) Skip();
    ASSERT_EQ(Current(), "antmodehide");
    EXPECT_TRUE(Manager().AntMode());
    // With the 500 ms of the last skip this is past the step's first second, before which a look
    // at the pericardium does not count.
    RunFor(1200ms);
    auto& veins = Tutorial::TutorialObjectsContainer::SystemSceneObject(Database::SystemType::Veins);
    const auto items = Tutorial::TutorialInteractiveAnatomyItem::GetChildItems(veins);
    const auto pericardium =
        *std::ranges::find(items, "Pericardium", [](const auto& item) { return item->GetNode().Name(); });
    pericardium->OnGazeOn();
    pericardium->OnGazeOff();
    ASSERT_TRUE(Manager().HideEnabled());

    // Flown to the mark before the heart, where the veins are within reach.
    Node& rig = Manager().Player()->GetNode();
    const Node& eyes = Manager().Player()->PlayerCamera()->GetNode();
    rig.SetPosition(rig.Position() + (Manager().Model()->FindChild("Ant mode target")->Position() - eyes.Position()));
    RunFrames(2);

    // Two hides in quick succession: both are kept, though only the second counts.
    Input& input = Service<Input>();
    std::vector<Ref<Tutorial::TutorialInteractiveAnatomyItem>> hidden;
    for (const auto& item : items) {
        // The pericardium is left out, and once two items are hidden the remaining passes do
        // nothing.
        if (hidden.size() == 2 || item == pericardium) continue;
        input.MoveMouse(Vec2(Camera::Main()->WorldToScreenPoint(item->GetNode().Position())));
        RunFrames(2);
        // A double-click hides, as it does outside the tutorial.
        for (int click = 0; click < 2; ++click) {
            input.Press(KeyCode::MouseLeft);
            RunFrames(2);
            input.Release(KeyCode::MouseLeft);
            RunFrames(2);
        }
        RunFor(400ms);
        // Only an item that is really hidden is counted. Where the click at its position did not
        // hide it, the loop goes on to the next one.
        if (!item->IsShown()) hidden.push_back(item);
    }
    ASSERT_EQ(hidden.size(), 2u);

    Manager().CancelTutorial();
    // What the step changed is put back over time, so the items, both modes and the scale are read
    // after this wait.
    RunFor(1500ms);
    for (const auto& item : hidden) EXPECT_TRUE(item->IsShown()) << item->GetNode().Name();
    EXPECT_FALSE(Manager().HideEnabled());
    EXPECT_FALSE(Manager().AntMode());
    EXPECT_EQ(Manager().GetNode().LocalScale(), Vec3(1));
}

} // namespace
