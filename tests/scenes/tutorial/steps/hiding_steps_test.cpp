/*
 * Takes the run to the late steps antmode and antmodehide and checks the exact conditions under
 * which each one moves on. Both tests skip ahead by count, 11 and 12 times, so a step put in or
 * taken out earlier shifts them; the ASSERT on Current() that follows the skips shows this before
 * anything else fails.
 */
#include "../tutorial_fixture.h"
#include "engine/devices/input.h"
#include "tutorials/tutorial/tutorial_animation_container.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Objects = Tutorial::TutorialObjectsContainer;
using Testing::TutorialTest;

TEST_F(TutorialTest, AntModeFliesFromTheMiddleButtonAndEndsTwoMetresFromTheMarkOrNearer) {
    Start();
    for (int step = 0; step < 11; ++step) Skip();
    ASSERT_EQ(Current(), "antmode");
    Objects::AntModeButton().OnClick();
    RunFor(1500ms);
    ASSERT_TRUE(Manager().AntMode());
    ASSERT_EQ(Shown(), Manager().GetText("antmode", 1));
    Input& input = Service<Input>();
    input.Press(KeyCode::MouseMiddle);
    RunFrames(2);
    input.Release(KeyCode::MouseMiddle);
    RunFrames(2);
    ASSERT_EQ(Shown(), Manager().GetText("antmode", 2));

    const Node& mark = *Manager().Model()->FindChild("Ant mode target");
    // The two places lie either side of the limit: at 2.05 m the step goes on, at 1.99 m it ends.
    // The ASSERT_NEAR rules out that the rig simply did not get there.
    PutEyes(mark.Position() + Vec3(2.05f, 0, 0));
    RunFrames(2);
    ASSERT_NEAR(EyesFrom(mark), 2.05f, 0.01f);
    EXPECT_EQ(Current(), "antmode");
    PutEyes(mark.Position() + Vec3(1.99f, 0, 0));
    RunFrames(2);
    EXPECT_EQ(Current(), "antmodehide");
    // The next step is in ant mode still.
    EXPECT_TRUE(Manager().AntMode());
}

TEST_F(TutorialTest, InAntModeALookAtThePericardiumCountsOnlyAfterTheFirstSecond) {
    Start();
    for (int step = 0; step < 12; ++step) Skip();
    ASSERT_EQ(Current(), "antmodehide");
    auto& veins = Objects::SystemSceneObject(Database::SystemType::Veins);
    const auto items = Tutorial::TutorialInteractiveAnatomyItem::GetChildItems(veins);
    const auto pericardium =
        *std::ranges::find(items, "Pericardium", [](const auto& item) { return item->GetNode().Name(); });
    // Half a second into the step.
    pericardium->OnGazeOn();
    pericardium->OnGazeOff();
    RunFor(700ms);
    EXPECT_EQ(Shown(), Manager().GetText("antmodehide", 0));
    EXPECT_FALSE(Manager().HideEnabled());
    pericardium->OnGazeOn();
    EXPECT_EQ(Shown(), Manager().GetText("antmodehide", 1));
    EXPECT_TRUE(Manager().HideEnabled());
    pericardium->OnGazeOff();
}

} // namespace
