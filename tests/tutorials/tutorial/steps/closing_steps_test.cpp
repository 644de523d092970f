/*
 * Skips to the teleport step and places the eyes just outside and then just inside the limit
 * around the mark, to see which position ends the step.
 */
#include "../tutorial_fixture.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Testing::TutorialTest;

TEST_F(TutorialTest, TheWalkEndsNearerThanOneAndAHalfMetresFromTheMark) {
    Start();
    for (int step = 0; step < 10; ++step) Skip();
    ASSERT_EQ(Current(), "teleport");
    const Node& mark = *Manager().GetNode().FindChild("Teleport target");
    // Any step at all is the aim, at a desk.
    PutEyes(Manager().Player()->PlayerCamera()->GetNode().Position() + Vec3(0, 0, 0.01f));
    RunFrames(2);
    ASSERT_EQ(Shown(), Manager().GetText("teleport", 1));
    PutEyes(mark.Position() + Vec3(1.52f, 0, 0));
    RunFrames(2);
    // Makes sure the eyes really are outside before the unchanged step counts as an answer.
    // Staying at 1.52 and moving on at 1.47 pins the limit to within five centimetres.
    ASSERT_NEAR(EyesFrom(mark), 1.52f, 0.005f);
    EXPECT_EQ(Current(), "teleport");
    PutEyes(mark.Position() + Vec3(1.47f, 0, 0));
    RunFrames(2);
    EXPECT_EQ(Current(), "antmode");
}

} // namespace
