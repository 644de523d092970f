/*
 * Drives the tutorial by lines of script, in windows of two sizes and then on a simulated headset,
 * and checks that the monitor's plate, projected to pixels by the main camera, lies strictly
 * inside the picture.
 */
#include "anatomy/presentation/viewer.h"
#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "apps/drive/target.h"
#include "engine/render/camera.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/rect_transform.h"
#include "support/test_support.h"

#include <iostream>
#include <sstream>

using namespace Engine;

namespace {

/// The tutorial from the start menu, in a window of the test's size.
struct TutorialInAWindow : testing::Test {
    void Do(const std::string& lines) {
        std::istringstream text(lines);
        script.Run(text, "test");
    }
    /// Where the monitor's plate shows, in pixels.
    static Rect Monitor() {
        auto& plate = *Drive::FindNode("Infomonitor/Plate").Get<Ui::RectTransform>();
        // With no rectangle on screen, value() throws, which fails the test.
        return Viewer::OnScreen(*Camera::Main(), plate.GetNode(), plate.GetRect()).value();
    }

    // The order matters: the driver takes its folder from data, and the script works on the
    // driver, so each must outlive the next.
    Testing::TemporaryFolder data;
    Drive::Driver driver{{.dataFolder = data.Path(), .content = Folders::Share() / "packs/builtin"}};
    Drive::Script script{driver, std::cout};
};

TEST_F(TutorialInAWindow, ItsMonitorIsWholeInViewAlsoInANarrowWindow) {
    for (const Vec2 size : {Vec2(1280, 720), Vec2(800, 600)}) {
        SCOPED_TRACE(size.x);
        Do(fmt::format("size {} {}\nwait 1.6\nclick Tutorial\nwait until text containing \"Welcome!\"\nwait 1.5",
                       size.x, size.y));
        const auto expectInView = [&](const char* step) {
            const Rect shown = Monitor();
            EXPECT_GT(shown.min.x, 0) << step;
            EXPECT_GT(shown.min.y, 0) << step;
            EXPECT_LT(shown.max.x, size.x) << step;
            EXPECT_LT(shown.max.y, size.y) << step;
        };
        expectInView("at the start");
        // In ant mode it hangs before the eyes.
        const auto shows = [](std::string_view text) {
            return std::ranges::any_of(Drive::VisibleTexts(), [&](const auto& shown) { return shown.text == text; });
        };
        // At most 20 clicks, so a reworded step cannot make this loop endless. The texts are
        // compared whole, so the sentence here must match exactly.
        for (int step = 0;
             step < 20 && !shows("Ant mode makes you small, inside the body. Switch on Ant mode in the menu."); ++step)
            Do("click \"Next step\"\nwait 1");
        Do("click \"Tutorial menu/Ant mode\"\nwait until text \"Hold the middle mouse button to fly where you "
           "look.\"\nwait 1");
        expectInView("in ant mode");
        // The next size's lines click Tutorial again, so this round must not end inside the
        // tutorial.
        Do("restart");
    }
}

} // namespace

TEST_F(TutorialInAWindow, ItsMonitorIsWholeInViewInEveryStepInAHeadset) {
    Do("device simulated\nwait 2\nclick Tutorial\nwait until text containing \"Welcome!\"\nwait 1.5");
    // Read only after the device is switched and the tutorial is open, then used as the limit for
    // each step.
    const Vec2 size = Camera::Main()->PixelSize();
    for (int step = 0; step < 24; ++step) {
        const Rect shown = Monitor();
        const std::string text = Drive::FindNode("Infomonitor/Plate/Text").GetInChildren<Ui::Text>()->GetText();
        EXPECT_GT(shown.min.x, 0) << text;
        EXPECT_GT(shown.min.y, 0) << text;
        EXPECT_LT(shown.max.x, size.x) << text;
        EXPECT_LT(shown.max.y, size.y) << text;
        // The only way to pass: 24 steps without this text end in the failure below.
        if (text.starts_with("You have finished")) return;
        Do("click \"Next step\"\nwait 1");
    }
    ADD_FAILURE() << "the tutorial did not end";
}
