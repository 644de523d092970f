/*
 * Checks that the loading overlay's text pulses while it is shown, and that hiding the overlay and
 * ending its pulse are separate steps.
 */
#include "engine/ui/graphics/text.h"
#include "scenes/mobile/mobile_loading_overlay.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Scenes {
namespace {

class MobileLoadingOverlayTest : public Testing::WorldTest {
protected:
    Utils::OverlayScreen& overlay = AddMobileLoadingOverlay(world->ActiveScene());
    // Declared after overlay, which it searches. The overlay starts out inactive, so the search
    // has to include inactive nodes.
    Ui::Text& text = *overlay.GetNode().GetInChildren<Ui::Text>(Inactive::Include);
};

TEST_F(MobileLoadingOverlayTest, ItPulsesWhileShownAndOnlyStoppingEndsThePulse) {
    RunFrames();
    EXPECT_FALSE(overlay.GetNode().IsActiveSelf());
    EXPECT_FALSE(text.IsRaycastTarget());

    overlay.StartLoading(true, "Label_Loading");
    EXPECT_TRUE(overlay.GetNode().IsActiveSelf());
    // A second and a half to clear, as long again to white.
    RunFor(1500ms);
    EXPECT_NEAR(text.Alpha(), 0, 0.05f);
    RunFor(1500ms);
    EXPECT_NEAR(text.Alpha(), 1, 0.05f);

    overlay.StartLoading(false, {});
    EXPECT_FALSE(overlay.GetNode().IsActiveSelf());
    // The node is hidden but its tween runs on until StopLoading.
    EXPECT_TRUE(IsTweening(Ref<const Object>(overlay)));
    overlay.StopLoading();
    EXPECT_FALSE(IsTweening(Ref<const Object>(overlay)));
}

} // namespace
} // namespace Scenes
