/*
 * Runs an Animator on a node for a set time and checks its normalized time and the node's
 * position. The clips move x in a straight line, so the expected position follows from the time by
 * hand. Covered are running past the ends, looping, seeking, and choosing among named states.
 */
#include "engine/animation/animator.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

using AnimatorTest = WorldTest;

TEST_F(AnimatorTest, TimeRunsBothWaysPastTheEndsAndSeeksAtRest) {
    Node& node = NewNode("Slider");
    // The empty value is the origin, so x goes from 0 to 4 in 2 s.
    const AnimationClip clip{.length = 2s, .tracks = {{.times = {0, 2}, .values = {{}, {4, 0, 0, 0}}}}};
    auto& animator = node.Add<Animator>({.clip = std::make_shared<AnimationClip>(clip), .targets = {node}});
    const auto expect = [&](float time, float x) {
        EXPECT_NEAR(animator.NormalizedTime(), time, 1e-3f);
        EXPECT_NEAR(node.LocalPosition().x, x, 1e-3f);
    };
    RunFor(3s);
    expect(1.5f, 4);
    // The "Speed" float multiplies the speed: -1 times 2 takes 2 s off the clip in 1 s, from 1.5
    // to 0.5. Past either end the time runs on while the pose stays at the end.
    animator.SetFloat("Speed", -1);
    animator.SetSpeed(2);
    RunFor(1s);
    expect(0.5f, 2);
    RunFor(1s);
    expect(-0.5f, 0);

    animator.SetSpeed(0);
    animator.Seek(0.25f);
    RunFor(1s);
    expect(0.25f, 1);
}

TEST_F(AnimatorTest, PlayingAStateStartsItsClipAndEnablesIt) {
    Node& node = NewNode("Controller");
    const auto clip = [](float x) {
        return std::make_shared<AnimationClip>(
            AnimationClip{.length = 1s, .tracks = {{.times = {0, 1}, .values = {{x, 0, 0, 0}, {x + 1, 0, 0, 0}}}}});
    };
    auto& animator = node.Add<Animator>({.targets = {node}, .states = {{"Fly", clip(10)}, {"Rest", clip(0)}}});
    RunFor(500ms);
    EXPECT_NEAR(node.LocalPosition().x, 10.5f, 1e-3f); // The first state, before any is chosen.
    EXPECT_EQ(animator.State(), "");

    animator.SetEnabled(false);
    // Starts the clip from its beginning, so half a second later x is 0.5.
    animator.Play("Rest");
    EXPECT_TRUE(animator.IsEnabled());
    EXPECT_EQ(animator.State(), "Rest");
    RunFor(500ms);
    EXPECT_NEAR(node.LocalPosition().x, 0.5f, 1e-3f);
    EXPECT_THROW(animator.Play("Swim"), std::invalid_argument);
    // Neither a clip nor a state is given, which is refused.
    EXPECT_THROW(node.Add<Animator>({.targets = {node}}), std::invalid_argument);
}

TEST_F(AnimatorTest, AClipThatLoopsStartsAgainAtEitherEnd) {
    Node& node = NewNode("Stick");
    const AnimationClip clip{.length = 2s, .tracks = {{.times = {0, 2}, .values = {{}, {4, 0, 0, 0}}}}, .loops = true};
    auto& animator = node.Add<Animator>({.clip = std::make_shared<AnimationClip>(clip), .targets = {node}});
    RunFor(2500ms);
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-3f);
    EXPECT_NEAR(node.LocalPosition().x, 1, 1e-3f);
    animator.SetSpeed(-1);
    // From 0.25, one second back is half the clip: -0.25, which wraps to 0.75 and x = 3.
    RunFor(1s);
    EXPECT_NEAR(animator.NormalizedTime(), 0.75f, 1e-3f);
    EXPECT_NEAR(node.LocalPosition().x, 3, 1e-3f);
}

} // namespace
} // namespace Testing
