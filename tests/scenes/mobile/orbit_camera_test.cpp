#include "engine/devices/touch.h"
#include "mobile/camera/camera_setup.h"
#include "scenes/mobile/phone_scene_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace UI {
namespace {

class OrbitCameraTest : public Testing::PhoneSceneTest {
protected:
    OrbitCameraTest() { RunFor(1s); }
    Ref<CameraSetup> camera = Find<CameraSetup>();
};

// A thing without a mesh counts as half a unit across: the camera stops a unit from it, looking at it, and orbits it.
TEST_F(OrbitCameraTest, CentringOnAThingWithoutAMeshStopsAUnitFromItAndOrbitsIt) {
    Node& mark = world->ActiveScene().AddNode("Mark").SetPosition({0.3f, 1.2f, 0.2f});
    camera->CenterCamera(&mark);
    // A quarter of a second's turn, then half a second's move.
    RunFor(0.8s);
    EXPECT_NEAR(glm::distance(camera->Orbiter()->Position(), mark.Position()), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(camera->Orbiter()->Forward(), glm::normalize(mark.Position() - camera->Orbiter()->Position())),
                1.0f, 1e-4f);
    EXPECT_EQ(camera->OrbitTarget()->Position(), mark.Position());
}

// Back from in front and near in half a second; from behind, on a curve, in a whole one. A touch stops it.
TEST_F(OrbitCameraTest, TheResetTakesHalfASecondFromTheFrontAndASecondFromBehindAndATouchStopsIt) {
    Node& orbiter = *camera->Orbiter();
    const Vec3 start = orbiter.Position();
    const auto lasting = [&](Vec3 from) {
        orbiter.SetPosition(from);
        camera->ResetTransform();
        int frames = 0;
        for (; camera->IsRecentering() && frames < 200; ++frames) RunFrames();
        EXPECT_NEAR(glm::distance(orbiter.Position(), start), 0, 1e-3f);
        return frames * 0.02f;
    };
    EXPECT_NEAR(lasting(start * 0.5f), 0.5f, 0.05f) << "from the front, zoomed in";
    EXPECT_NEAR(lasting({start.x, start.y, -start.z * 0.5f}), 1.0f, 0.05f) << "from behind";

    orbiter.SetPosition({start.x, start.y, -start.z * 0.5f});
    camera->ResetTransform();
    RunFor(0.2s);
    Service<Touchscreen>().PressFinger(1, {10, 400});
    RunFrames(2);
    EXPECT_FALSE(camera->IsRecentering());
    Service<Touchscreen>().LiftFinger(1, {10, 400});
}

} // namespace
} // namespace UI
