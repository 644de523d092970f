/*
 * Checks thrown bodies, tweens and value notifiers by stepping time and comparing the outcome with
 * values worked out by hand. Motion shows only once frames have run, except for the parts of a
 * pose with a length of zero, which are set at once.
 */
#include "foundation/bodies/rigidbody_wrapper.h"
#include "foundation/nodes/node_extensions.h"
#include "foundation/reactive/value_change_notifier.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

using testing::ElementsAre;
using Motion = WorldTest;

TEST_F(Motion, AThrownBodyLosesATenthOfItsSpeedEachStep) {
    Node& node = NewNode("Bone");
    RigidbodyWrapper body(node, RigidbodyWrapper::AddComponentMode::MyRigidbody);
    body.SetDrag(5);
    body.SetMass(2);
    body.SetVelocity({0, 3, 0});
    // An impulse of 4 on mass 2 gives a speed of 2 and replaces the earlier upward velocity. Drag
    // 5 over a step of 0.02 s takes off a tenth before each move, so the first step covers 0.036.
    body.AddForce({4, 0, 0}, ForceMode::Impulse);
    RunFrames(200);
    EXPECT_THAT(node.Position(), Near(Vec3(2 * 0.02f * 9, 0, 0))); // 0.9 + 0.81 + ... is 9.

    // Thrown again in the frame in which it was put to rest.
    body.Destroy();
    body.SetVelocity({0, 1, 0});
    RunFor(1s);
    // With the old drag the body would stop near 0.18, so the new one starts without it.
    EXPECT_NEAR(node.Position().y, 1, 0.03f);
    EXPECT_EQ(node.GetAll<MyRigidbody>().size(), 1u);
}

TEST_F(Motion, TheWrapperPrefersTheBodyThatIsThere) {
    Node& node = NewNode("Tool");
    RigidbodyWrapper none(node, RigidbodyWrapper::AddComponentMode::Disabled);
    none.SetMass(3);
    // Disabled adds no body, so the mass is dropped and reads as 0.
    EXPECT_EQ(none.Mass(), 0);

    const Rigidbody& own = node.Add<Rigidbody>();
    RigidbodyWrapper body(node, RigidbodyWrapper::AddComponentMode::MyRigidbody);
    body.SetMass(3);
    EXPECT_EQ(own.mass, 3);
    EXPECT_FALSE(body.ComponentAddedInPlayMode());
}

TEST_F(Motion, RotatingAroundAPointEndsExactly) {
    Node& node = NewNode("Moon").SetPosition({1, 0, 1});
    // The offset (0, 0, 1) from the centre turns into (1, 0, 0).
    TweenExtensions::DoRotateAround(node, {1, 0, 0}, Direction::Up, 90, 0.37s);
    RunFor(1s);
    EXPECT_THAT(node.Position(), Near(Vec3(2, 0, 0)));
    EXPECT_THAT(node.Forward(), Near(Direction::Right));
}

TEST_F(Motion, OnlyThePartsOfAPoseWithALengthAreAnimated) {
    Node& node = NewNode("Bone");
    // The three lengths belong to position, rotation and scale; just the rotation takes time, 0.5
    // s.
    const auto tweens = Extensions::Set(node, {1, 2, 3}, Euler(0, 90, 0), Vec3(2), 0s, 0.5s, 0s);
    EXPECT_THAT(node.LocalPosition(), Near(Vec3(1, 2, 3)));
    EXPECT_THAT(node.Forward(), Near(Direction::Forward));
    EXPECT_FALSE(tweens.position.IsActive());
    RunFor(0.6s);
    EXPECT_THAT(node.Forward(), Near(Direction::Right));
}

TEST(ValueChangeNotifiers, ReportWhatDiffersBetweenTwoPasses) {
    UpdatableDispatcher::UpdatableDispatcher updatables;
    std::vector<std::pair<int, int>> changes;
    int value = 1;
    const auto note = [&](int before, int after) { changes.emplace_back(before, after); };
    Utilities::AddValueChangeNotifier(updatables, [&] { return value; }, note, true);
    for (const int next : {1, 2, 2}) {
        value = next;
        updatables.Update();
    }
    // The first value counts as a change from 0, and the repeated 2 adds nothing.
    EXPECT_THAT(changes, ElementsAre(std::pair(0, 1), std::pair(1, 2)));
}

} // namespace
} // namespace Testing
