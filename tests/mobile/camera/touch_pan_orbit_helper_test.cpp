/*
 * Checks how a touch helper zooms, pans and pinches an orbiting camera at different distances from
 * its target. The helper and the PanOrbitCamera share state: the helper reads and corrects the
 * orbit's zoom velocity and orbit speed, and moves the orbiter and target nodes. CurrentDistance
 * is set by hand here, apart from the nodes' real positions, so a test must keep the two in step
 * where both matter.
 */
#include "mobile/camera/touch_pan_orbit_helper.h"
#include "support/world_test.h"

using namespace Engine;

namespace Utils {
namespace {

/// An orbiter 3 from its target, looking at it along z, with a maximum distance of 6.
class TouchPanOrbitHelperTest : public Testing::WorldTest {
protected:
    TouchPanOrbitHelperTest() {
        orbiter.SetPosition({0, 0, -3});
        orbit = NewNode("Orbit").Add<Mobile::Gestures::PanOrbitCamera>({.orbiter = orbiter, .target = target});
        helper = std::make_unique<TouchPanOrbitHelper>(*orbit, [] { return nullptr; }, settings);
        // A frame gives the zoom step its frame time.
        RunFrames();
    }
    /// The orbiter and the target, along z, after one zoom step at that velocity from that distance.
    std::pair<float, float> Step(float distance, float velocity) {
        // Both nodes and the stored distance are reset, so no case depends on the one before. The
        // orbiter sits at negative z, so a growing z means zooming in.
        orbiter.SetPosition({0, 0, -distance});
        target.SetPosition({});
        helper->CurrentDistance = distance;
        orbit->SetZoomVelocity(velocity);
        helper->UpdateZoom();
        return {orbiter.Position().z, target.Position().z};
    }

    // The nodes are made before the constructor body uses them, and the helper, declared last, is
    // destroyed before what it was built from.
    Node& orbiter = NewNode("Orbiter");
    Node& target = NewNode("Target");
    TouchPanOrbitHelperSettings settings;
    Ref<Mobile::Gestures::PanOrbitCamera> orbit;
    std::unique_ptr<TouchPanOrbitHelper> helper;
};

TEST_F(TouchPanOrbitHelperTest, EachBandOfDistanceZoomsAtItsOwnPace) {
    constexpr float dt = 0.02f;
    struct Case {
        const char* band;
        float distance, velocity, orbiter, target;
    };
    // From 3 away at velocity 1 the step is 3 * 0.02 * 1.4 = 0.084, ending at -2.916. At 0.05 the
    // orbiter and target both move 0.02, so the gap stays 0.05 and the camera cannot pass through
    // its target. From 8 away, zooming out moves 0.02 * 3 / 8 = 0.0075.
    const Case cases[] = {
        {"in the open, by the distance", 3, 1, -3 + 3 * dt * 1.4f, 0},
        {"near, at the plain velocity", 0.4f, 1, -0.4f + dt, 0},
        {"very near, zooming in carries the target", 0.05f, 1, -0.05f + dt, dt},
        {"very near, zooming out leaves it", 0.05f, -1, -0.05f - dt, 0},
        {"far out, zooming out slows by the start distance over this one", 8, -1, -8 - dt * 3 / 8, 0},
        {"far out, zooming in by the distance", 8, 1, -8 + 8 * dt * 1.4f, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.band);
        const auto [orbiterZ, targetZ] = Step(test.distance, test.velocity);
        EXPECT_NEAR(orbiterZ, test.orbiter, 1e-5f);
        EXPECT_NEAR(targetZ, test.target, 1e-5f);
    }
}

TEST_F(TouchPanOrbitHelperTest, PanAndPinchSlowNearTheTargetDownToTheirLeastShare) {
    // The factor is the root of the distance over the start distance of 3, with that share held
    // between 0.1 and 1. So 1.5 gives the root of 0.5, while 0.1 / 3 is raised to 0.1 first.
    const std::pair<float, float> factors[] = {{6, 1}, {3, 1}, {1.5f, std::sqrt(0.5f)}, {0.1f, std::sqrt(0.1f)}};
    for (const auto [distance, factor] : factors) {
        helper->CurrentDistance = distance;
        EXPECT_FLOAT_EQ(helper->DistanceFactor(), factor) << distance;
    }
    // 200 pixels make a unit, at half the speed where the factor is a half; the body follows the fingers.
    orbiter.SetPosition({0, 0, -3});
    // 0.75 / 3 is a quarter, whose root is a half. The factor comes from this value and not from
    // the orbiter's position, which is still 3 away.
    helper->CurrentDistance = 0.75f;
    helper->Pan({200, 0});
    EXPECT_NEAR(orbiter.Position().x, -0.5f, 1e-5f);
}

TEST_F(TouchPanOrbitHelperTest, APinchZoomsOnlyWithScalingAndByTheHelpersOwnStep) {
    const float before = 0.2f, own = 2 * orbit->ZoomSpeed();
    // The velocity starts with the orbit's own pinch step already in it. The helper must take that
    // out and put in its own, scaled by ZoomFactor.
    orbit->SetZoomVelocity(before + own);
    helper->Pinch(2);
    EXPECT_FLOAT_EQ(orbit->ZoomVelocity(), before + 2 * orbit->ZoomFactor());
    helper->SetUseScaling(false);
    // A pinch of 0.5 counts as -2, the mirror of a pinch of 2. With scaling off the orbit's step
    // is removed and nothing replaces it.
    orbit->SetZoomVelocity(before - 2 * orbit->ZoomSpeed());
    helper->Pinch(0.5f);
    EXPECT_FLOAT_EQ(orbit->ZoomVelocity(), before);
}

TEST_F(TouchPanOrbitHelperTest, LockingOneAxisStopsTheTurnAndUnlockingGivesItsSpeedBack) {
    orbit->SetOrbitSpeed({0.4f, 0.25f});
    helper->SetOnlyRotateInOneAxis(true);
    EXPECT_EQ(orbit->OrbitSpeed(), Vec2(0, 0.25f));
    // Locking twice must not store the zeroed speed as the one to restore, or the unlock would
    // give back 0 instead of 0.4.
    helper->SetOnlyRotateInOneAxis(true);
    helper->SetOnlyRotateInOneAxis(false);
    EXPECT_EQ(orbit->OrbitSpeed(), Vec2(0.4f, 0.25f));
}

} // namespace
} // namespace Utils
