/*
 * Checks the tutorial's walking step from two sides. The first test uses the tutorial fixture and
 * sets the eyes just outside and just inside the distance that ends the step. The second plays the
 * tutorial by script in a simulated headset and compares the height of the demonstration
 * controller with the monitor's keys. Both skip ten steps and assert that they have arrived at the
 * task named teleport.
 */
#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "apps/drive/target.h"
#include "engine/render/renderer.h"
#include "engine/ui/layout/rect_transform.h"
#include "scenes/tutorial/tutorial_fixture.h"

#include <iostream>
#include <sstream>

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
    // The distances 1.52 and 1.47 lie on either side of 1.5 metres, so the step must last at the
    // first and end at the second.
    PutEyes(mark.Position() + Vec3(1.52f, 0, 0));
    RunFrames(2);
    // Makes sure that the eyes really are where they were put, or the step's not ending would
    // prove nothing.
    ASSERT_NEAR(EyesFrom(mark), 1.52f, 0.005f);
    EXPECT_EQ(Current(), "teleport");
    PutEyes(mark.Position() + Vec3(1.47f, 0, 0));
    RunFrames(2);
    EXPECT_EQ(Current(), "antmode");
}

/// The height of the highest point of the node's meshes.
float Top(const Node& node) {
    // Lower than any mesh in the scene, so the first renderer replaces it.
    float top = -1e9f;
    for (const auto& renderer : node.GetAllInChildren<Renderer>()) top = std::max(top, renderer->WorldBounds().max.y);
    return top;
}

TEST(TutorialInQuest, TheDemonstrationThatFollowsTheWalkHidesNoneOfTheMonitorsKeys) {
    // Declared before the driver that is given its path, so it is destroyed after the driver.
    Testing::TemporaryFolder data;
    Drive::Driver driver{{.device = {.kind = Device::Kind::Simulated},
                          .dataFolder = data.Path(),
                          .content = Folders::Share() / "packs/builtin"}};
    Drive::Script script{driver, std::cout};
    std::string lines = "headset Oculus quest\nwait 2\nclick Tutorial\nwait 2\n";
    for (int step = 0; step < 10; ++step) lines += "click \"Next step\"\nwait 0.3\n";
    std::istringstream text(lines + "wait 1\nexpect active \"Demo controllers/Touch right\"");
    script.Run(text, "test");
    ASSERT_EQ(Tutorial::TutorialManager::Instance()->CurrentTask()->TaskName(), "teleport");

    // The monitor hangs upright before the eyes, so below its keys is clear of them.
    const float demo = Top(Drive::FindNode("Demo controllers/Touch right"));
    for (const char* key : {"Next step", "Stop tutorial"}) {
        auto& rect = *Drive::FindNode(key).Get<Ui::RectTransform>();
        const Rect area = rect.GetRect();
        // The lower two corners are enough, as the keys hang upright. They are in the key's own
        // space and must be brought into the world to be compared with world bounds.
        for (const Vec2 corner : {area.min, Vec2(area.max.x, area.min.y)})
            EXPECT_LT(demo, rect.GetNode().TransformPoint({corner, 0}).y) << key;
    }
}

} // namespace
