/*
 * Moves, turns and lays down a container of body systems between two limit nodes, and checks where
 * it stands after simulated time. Stick input is a velocity that acts until stopped, while DoMove
 * and DoRotate are single steps.
 */
#include "anatomy/container/interactive_system_container.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

using Testing::Near;

namespace {

class SystemContainerTest : public Testing::WorldTest {
protected:
    Node& node = NewNode("Container").SetLocalPosition({0, 1, 0});
    // The systems node hangs 1 below the container, so its origin lies at the world's origin. The
    // upper limit is also 0.1 to the side, which shows that a limit sets the whole position and
    // not just the height.
    Systems::InteractiveSystemContainer& container = node.Add<Systems::InteractiveSystemContainer>({
        .upperLimit = NewNode("Upper").SetLocalPosition({0.1f, 2, 0}),
        .systems = node.AddChild("Systems").SetLocalPosition({0, -1, 0}),
        .lowerLimit = NewNode("Lower").SetLocalPosition({0, 0.5f, 0}),
    });
};

TEST_F(SystemContainerTest, TheStickRaisesItShortOfTheLimitAndStepsEndOnTheLimit) {
    container.SetMoveVelocity({0.5f, 0.9f});
    RunFor(2s);
    // Under the stick it comes close to the limit at 2 but does not reach it.
    EXPECT_THAT(node.Position().y, testing::AllOf(testing::Gt(1.98f), testing::Lt(2)));

    // The stick was not released, yet the step wins. It asks for far more than the 1.5 between the
    // limits and is cut off at the lower one.
    container.DoMove(-10);
    RunFor(1s);
    EXPECT_THAT(node.Position(), Near(Vec3(0, 0.5f, 0)));
    container.DoMove(10);
    RunFor(1s);
    EXPECT_THAT(node.Position(), Near(Vec3(0.1f, 2, 0)));
    EXPECT_THAT(node.Forward(), Near(Direction::Forward));
}

TEST_F(SystemContainerTest, TurnsBySpinStickAndStep) {
    container.SetSpinVelocity(-0.5f);
    RunFor(1s);
    // Half a radian is 28.65 degrees, and a negative spin raises the angle.
    EXPECT_NEAR(node.EulerAngles().y, 28.65f, 0.1f);

    container.StopSpinning();
    container.SetMoveVelocity({0.1f, 0.1f});
    RunFor(1s);
    // The move stick turns the container too, here back by a quarter of a radian: 28.65 - 14.33 =
    // 14.32.
    EXPECT_NEAR(node.EulerAngles().y, 14.32f, 0.1f);

    container.StopMoving();
    container.DoRotate(90);
    RunFor(1s);
    // A step adds to the present angle: 14.32 + 90.
    EXPECT_NEAR(node.EulerAngles().y, 104.32f, 0.1f);
}

TEST_F(SystemContainerTest, CentresOnAPartAlsoWhenLyingAndStaysLyingWhenThatIsReset) {
    const Node& head = container.Systems().AddChild("Head").SetLocalPosition({0, 1.6f, 0});
    container.ToggleRotation(true);
    RunFor(1s);
    EXPECT_THAT(node.Forward(), Near(Direction::Up));

    container.CenterSystemsAround(head);
    EXPECT_THAT(head.Position(), Near(Vec3(0, 1.3f, 0)));
    container.ResetSystemsTransform();
    // The head is 0.6 above the container's origin when upright. Lying down turns that offset to
    // (-0.6, 0, 0), so from (0, 1, 0) it reaches (-0.6, 1, 0). Only resetting the container stands
    // it up again.
    EXPECT_THAT(head.Position(), Near(Vec3(-0.6f, 1, 0)));
    container.ResetContainer();
    EXPECT_THAT(head.Position(), Near(Vec3(0, 1.6f, 0)));
}

} // namespace
