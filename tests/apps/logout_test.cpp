/*
 * Drives the application through ten rounds of opening the body's scene and logging out again, and
 * checks that nothing piles up. One driver and one script serve all the rounds, so whatever a
 * round leaves alive is still there to be counted in the next. Each round ends at the Login scene
 * with a census, and the first is the baseline for the other nine.
 */
#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "support/test_support.h"

#include <sstream>

using namespace Engine;

namespace {

struct Census {
    std::size_t nodes, subscriptions, deviceObjects;

    static Census Take() {
        // What has died is freed on the device with the next picture.
        Service<Graphics>().Capture(*Camera::Main(), {64, 36});
        return {World::Current().NodeCount(), Subscription::LiveCount(),
                Service<Graphics>().Statistics().deviceObjects};
    }
    bool operator==(const Census&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Census& census) {
        return out << census.nodes << " nodes, " << census.subscriptions << " subscriptions, " << census.deviceObjects
                   << " GL objects";
    }
};

TEST(Logout, TenVisitsToTheBodyLeaveNothingBehind) {
    Drive::Driver driver({.content = Folders::Share() / "packs/builtin"});
    std::ostringstream output;
    Drive::Script script(driver, output);
    const auto run = [&](const char* text) {
        std::istringstream lines(text);
        script.Run(lines, "logout");
    };
    const auto visit = [&] {
        run(R"(click "Single user"
               wait until scene "Main 1"
               wait until exists structure "Left femur"
               wait 1.6
               aim structure "Left femur"
               wait 0.4
               tap H
               wait 1
               click "Hand menu/More"
               wait 1
               click "Log out")");
        // Draws the body's scene once before it is left, so that what drawing puts on the device
        // is counted if it outlives the visit.
        Service<Graphics>().Capture(*Camera::Main(), {64, 36});
        run(R"(wait 0.6
               click text Yes
               wait until scene Login
               move mouse to 5 5
               wait 2)");
        return Census::Take();
    };

    run("wait 1.6");
    // The first visit makes what is then kept for the whole run: shaders, pools and services.
    const Census first = visit();
    // Equality is exact: a count that falls fails like one that rises, and the first differing
    // round ends the test.
    for (int round = 2; round <= 10; ++round) ASSERT_EQ(visit(), first) << "after visit " << round;
    driver.Finish();
}

} // namespace
