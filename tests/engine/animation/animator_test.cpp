#include "engine/animation/animator.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

using AnimatorTest = WorldTest;

TEST_F(AnimatorTest, TimeRunsBothWaysPastTheEndsAndSeeksAtRest) {
    Node& node = NewNode("Slider");
    const AnimationClip clip{.length = 2s, .tracks = {{.times = {0, 2}, .values = {{}, {4, 0, 0, 0}}}}};
    auto& animator = node.Add<Animator>({.clip = std::make_shared<AnimationClip>(clip), .targets = {node}});
    const auto expect = [&](float time, float x) {
        EXPECT_NEAR(animator.NormalizedTime(), time, 1e-3f);
        EXPECT_NEAR(node.LocalPosition().x, x, 1e-3f);
    };
    RunFor(3s);
    expect(1.5f, 4);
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

} // namespace
} // namespace Testing
