/*
 * Checks how the launch count and the time in use build up in the preferences when handlers come
 * and go within one run. The time is read back after a handler's node is destroyed or the world
 * restarts, and a later handler adds to the stored sum.
 */
#include "mobile_ui/rating/app_rating_request_handler.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Mobile::Utils {
namespace {

using Handler = AppRatingRequestHandler;

class AppRatingRequestHandlerTest : public Testing::WorldTest {
protected:
    Ref<Handler> Add() { return world->ActiveScene().AddNode("App rating").Add<Handler>(Handler::Setup{}); }
};

TEST_F(AppRatingRequestHandlerTest, ARunCountsOnceAndAddsTheTimeUpToItsLastFrameWheneverTheHandlerGoes) {
    // From the stored 100, runs of 30, 10 and 5 seconds lead to 130, 140 and 145.
    Prefs().SetFloat(Handler::TIME_USED_KEY, 100);
    const Ref<Handler> first = Add();
    RunFor(30s);
    first->GetNode().Destroy();
    RunFrames();
    EXPECT_EQ(Prefs().GetInt(Handler::LAUNCH_COUNT_KEY), 1);
    EXPECT_NEAR(Prefs().GetFloat(Handler::TIME_USED_KEY), 130, 0.1);

    // The scene again, in the same run: no new launch, and only the time since.
    const Ref<Handler> second = Add();
    RunFor(10s);
    second->GetNode().Destroy();
    RunFrames();
    EXPECT_EQ(Prefs().GetInt(Handler::LAUNCH_COUNT_KEY), 1);
    EXPECT_NEAR(Prefs().GetFloat(Handler::TIME_USED_KEY), 140, 0.1);

    // Quitting counts too.
    Add();
    RunFor(5s);
    Restart();
    EXPECT_NEAR(Prefs().GetFloat(Handler::TIME_USED_KEY), 145, 0.1);
}

} // namespace
} // namespace Mobile::Utils
