/*
 * Lets simulated time pass over a hovering node and a log overlay, then checks the height the one
 * reaches and the text the other builds up.
 */
#include "engine/core/log.h"
#include "engine/ui/graphics/text.h"
#include "support/world_test.h"
#include "vr_rooms/scene_utilities/log_message_overlay.h"
#include "vr_rooms/scene_utilities/random_movement.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using SceneUtilities = Testing::WorldTest;

TEST_F(SceneUtilities, AMarkHoversUpAndComesDownAgainForEver) {
    Node& mark = NewNode("Mark");
    mark.Add<RandomMovement>();
    // One cycle takes ten seconds: up to 0.2 in the first five and back to 0 in the next five. The
    // second pass shows that the cycle starts over.
    for (int pass = 0; pass < 2; ++pass) {
        RunFor(5s);
        EXPECT_NEAR(mark.LocalPosition().y, 0.2f, 1e-3f) << pass;
        RunFor(5s);
        EXPECT_NEAR(mark.LocalPosition().y, 0, 1e-3f) << pass;
    }
}

TEST_F(SceneUtilities, TheOverlayAddsEachMessageWithItsSeverityBelowWhatItShows) {
    Node& screen = NewNode("Screen");
    auto& text = screen.Add<Ui::Text>({.text = "Log"});
    screen.Add<LogMessageOverlay>(text);
    RunFrames(1);
    Log::Warning("No room answered");
    Log::Info("Joining");
    RunFrames(2);
    EXPECT_EQ(text.GetText(), "Log\nWarning - No room answered\nLog - Joining");
}

} // namespace
