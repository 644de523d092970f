/*
 * Tests Bezier paths by sampling them directly, then by letting a tween carry a node along one.
 */
#include "engine/scene/path_tweens.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;
using Testing::Near;

namespace {

class PathTweensTest : public Testing::WorldTest {};

TEST_F(PathTweensTest, ABezierPathBendsTowardsItsControlPointsAndEndsExactlyOnItsEnd) {
    const Vec3 start{0, 0, 0}, end{4, 0, 0}, control{0, 0, 4};
    // Points come in threes: the segment's end, then its two controls.
    const BezierPath path(start, std::vector{end, control, end});
    EXPECT_EQ(path.At(0), start);
    EXPECT_EQ(path.At(1), end);
    EXPECT_GT(path.At(0.5f).z, 1) << "It swings out towards the control point";
    // Even speed: the halfway point lies half the length along it.
    const BezierPath straight(start, std::vector{end, Vec3(1, 0, 0), Vec3(3, 0, 0)});
    // The plain curve formula would give 0.91 at a quarter, outside the tolerance; measuring by
    // length gives 1.
    EXPECT_THAT(straight.At(0.25f), Near(Vec3(1, 0, 0), 0.05f));
    EXPECT_THROW(BezierPath(start, std::vector{end, control}), std::invalid_argument);
}

TEST_F(PathTweensTest, ANodeFollowsThePathFromWhereItStandsAtTheStart) {
    Node& node = NewNode("Walker").SetPosition({0, 1, 0});
    TweenPath(node, {{2, 1, 0}, {0, 1, 2}, {2, 1, 0}}, 1s).SetEase(Ease::Linear);
    RunFor(500ms);
    EXPECT_GT(node.Position().z, 0.3f);
    RunFor(600ms);
    // After 1.1 of 1 seconds the node must rest exactly on the end.
    EXPECT_EQ(node.Position(), Vec3(2, 1, 0));
}

} // namespace
