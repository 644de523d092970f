/*
 * Applies camera settings to a real camera under several screen sizes and checks the lens that
 * results. The settings write the computed focal length into themselves as well as into the
 * camera.
 */
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "mobile/camera/camera_setup.h"
#include "support/world_test.h"

using namespace Engine;

namespace UI {
namespace {

class CameraSetupTest : public Testing::WorldTest {};

// A physical lens takes its focal length from the screen's shape, whichever way the device is held.
TEST_F(CameraSetupTest, APhysicalLensFollowsTheScreensAspectAndAPlainOneKeepsItsAngle) {
    Camera& camera = NewNode("Camera").Add<Camera>();
    // The first two sizes are one shape turned round, 2 to 1, and must agree. The third is 4 to 3.
    const std::pair<glm::ivec2, float> screens[] = {
        {{1080, 2160}, 42.22f}, {{2160, 1080}, 42.22f}, {{1600, 1200}, 54.86f}};
    for (const auto& [size, millimetres] : screens) {
        Service<Graphics>().SetScreenSize(size);
        CameraSetup::CameraSettings lens{.IsPhysical = true};
        lens.SetSettings(camera);
        EXPECT_NEAR(lens.FocalLength, millimetres, 0.01f) << size.x << " x " << size.y;
        EXPECT_EQ(camera.FocalLength(), lens.FocalLength);
    }
    // The camera still carries the focal length of the last physical lens, so plain settings must
    // clear it as well as set the angle.
    CameraSetup::CameraSettings plain{.FieldOfView = 30};
    plain.SetSettings(camera);
    EXPECT_FALSE(camera.FocalLength());
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 30);
}

} // namespace
} // namespace UI
