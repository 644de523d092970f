/*
 * Checks that a tracked camera stands in the space of its rig, that changes of the headset state
 * come out as events in the right order, and how a simulated headset fills in a state report by
 * report. The first two tests run in a world and edit the state of the `Xr` service between
 * frames. The last two need no world: they call `Report` themselves with a step of 0.1 s, so that
 * velocities can be worked out by hand.
 */
#include "engine/devices/head_tracking.h"
#include "engine/devices/simulated_headset.h"
#include "engine/devices/xr.h"
#include "support/world_test.h"

using namespace Engine;

namespace {

using testing::ElementsAre, Testing::Near;
using XrTest = Testing::WorldTest;

TEST_F(XrTest, TheCameraFollowsTheHeadInsideItsRig) {
    Node& camera =
        NewNode("Rig").SetPosition({5, 0, 0}).SetLocalScale(0.5f).AddChild("Camera").SetLocalPosition({0, 3, 0});
    camera.Add<HeadTracking>();
    RunFrames();
    // No headset state is set yet, so the camera keeps its own local height: 3 times the rig's
    // scale of 0.5 is 1.5.
    EXPECT_THAT(camera.Position(), Near(Vec3(5, 1.5f, 0)));

    Service<Xr>().Edit() = XrState::Standing();
    RunFrames();
    // The head's pose now replaces the local 3. A world height of 0.8 under the scale of 0.5 is a
    // local 1.6.
    EXPECT_THAT(camera.Position(), Near(Vec3(5, 0.8f, 0)));
}

TEST_F(XrTest, TellsOfAHandThatComesIsHiddenAndGoes) {
    Xr& xr = Service<Xr>();
    std::vector<std::string> events;
    const auto note = [&](Observable<XrNodeState> stream, std::string name) {
        stream.Subscribe([&events, name](const XrNodeState& state) {
            if (state.node == XrNode::LeftHand) events.push_back(name);
        });
    };
    note(xr.NodeAdded(), "added");
    note(xr.NodeRemoved(), "removed");
    note(xr.TrackingAcquired(), "acquired");
    note(xr.TrackingLost(), "lost");

    xr.Edit() = XrState::Standing();
    RunFrames(2);
    // The hand is tracked from the start, so `false` has to come first: it gives "lost", and
    // `true` then gives "acquired".
    for (const bool tracked : {false, true}) {
        xr.Edit().left.tracking.tracked = tracked;
        RunFrames(2);
    }
    // The hand goes while it is still tracked, so "lost" is told before "removed".
    xr.Edit().left.connected = false;
    RunFrames(2);
    EXPECT_THAT(events, ElementsAre("added", "acquired", "lost", "acquired", "lost", "removed"));
}

TEST(SimulatedHeadset, GivesItsNameFirstAndWorksOutVelocities) {
    SimulatedHeadset headset;
    XrState xr;
    headset.Report(xr, 0.1f);
    EXPECT_EQ(xr.deviceName, "Oculus");
    EXPECT_FALSE(xr.active);
    headset.Report(xr, 0.1f);
    EXPECT_TRUE(xr.active);

    Pose& hand = headset.State().right.tracking.pose;
    // 0.2 up in 0.1 s is a velocity of 2, and 9 degrees in 0.1 s are 90 degrees a second, which
    // are compared in radians.
    hand = {hand.position + Vec3(0, 0.2f, 0), Euler(0, 9, 0)};
    headset.Report(xr, 0.1f);
    EXPECT_THAT(xr.right.tracking.velocity, Near(Vec3(0, 2, 0)));
    EXPECT_THAT(xr.right.tracking.angularVelocity, Near(Vec3(0, glm::radians(90.f), 0)));
    // The pose has not changed since the last report, so the velocity falls back to zero.
    headset.Report(xr, 0.1f);
    EXPECT_EQ(xr.right.tracking.velocity, Vec3());
}

TEST(SimulatedHeadset, ALostRuntimeReportsOnlyItsLossAndComesBackAsAtTheStart) {
    SimulatedHeadset headset;
    XrState xr;
    headset.Report(xr, 0.1f);
    headset.Report(xr, 0.1f);
    headset.State().lost = true;
    headset.Report(xr, 0.1f);
    EXPECT_TRUE(xr.lost);
    EXPECT_FALSE(xr.active);
    EXPECT_EQ(xr.deviceName, "");
    EXPECT_FALSE(xr.left.connected);
    headset.State().lost = false;
    // The two steps of the start are gone through again: the name comes with this report, and
    // `active` with the next.
    headset.Report(xr, 0.1f);
    EXPECT_FALSE(xr.lost);
    EXPECT_EQ(xr.deviceName, "Oculus");
    EXPECT_FALSE(xr.active);
    headset.Report(xr, 0.1f);
    EXPECT_TRUE(xr.active && xr.left.connected);
}

} // namespace
