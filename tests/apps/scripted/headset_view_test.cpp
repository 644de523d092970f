#include "anatomy/presentation/viewer.h"
#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "apps/drive/target.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/layout/rect_transform.h"
#include "support/test_support.h"

#include <iostream>
#include <sstream>

using namespace Engine;

namespace {

/// What a user sees in a simulated headset, with the hands where they rest.
struct HeadsetView : testing::Test {
    void Do(const std::string& lines) {
        std::istringstream text(lines);
        script.Run(text, "test");
    }
    /// Where a node's rectangle shows, in pixels.
    static Rect Shown(const std::string& path) {
        auto& rect = *Drive::FindNode(path).Get<Ui::RectTransform>();
        return Viewer::OnScreen(*Camera::Main(), rect.GetNode(), rect.GetRect()).value();
    }
    /// Where a hand's controller shows, in pixels, as the box round its model.
    static Rect Controller(const std::string& hand) {
        Rect shown{Vec2(FLT_MAX), Vec2(-FLT_MAX)};
        for (const auto& renderer : Drive::FindNode(hand + "/Controller/Model").GetAllInChildren<Renderer>())
            for (const Vec3 corner : renderer->WorldBounds().Corners()) {
                const Vec2 at(Camera::Main()->WorldToScreenPoint(corner));
                shown = {glm::min(shown.min, at), glm::max(shown.max, at)};
            }
        return shown;
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    Testing::TemporaryFolder data;
    Drive::Driver driver{{.dataFolder = data.Path(), .content = Folders::Share() / "packs/builtin"}};
    Drive::Script script{driver, std::cout};
};

TEST_F(HeadsetView, TheHandsHideNoKeyOfTheStartMenuAndTheRaisedWristShowsItsMenuWhole) {
    Do("device simulated\nwait until reachable \"Single user\"\nwait 1");
    for (const char* key : {"Single user", "Multi user", "Tutorial", "Settings", "Credits"})
        for (const char* hand : {"Left", "Right"})
            EXPECT_FALSE(Overlap(Controller(hand), Shown(key))) << hand << " hides " << key;

    Do("click \"Single user\"\nwait until scene \"Main 1\"\nwait until active \"Left/Hand menu\"\nwait 1");
    // As every journey in a headset raises it.
    Do("include " + std::string(OSMIRA_JOURNEYS_DIR) + "/left_wrist.steps\nwait 1");
    // Below and aside of the middle of the view, and whole in it.
    const Vec2 window = Camera::Main()->PixelSize();
    const Rect menu = Shown("Hand menu/Plate");
    EXPECT_GT(menu.min.x, 0);
    EXPECT_GT(menu.min.y, 0);
    EXPECT_LT(menu.max.y, window.y);
    EXPECT_LT(menu.Center().x, window.x / 2);
    EXPECT_LT(menu.Center().y, window.y / 2);
}

} // namespace
