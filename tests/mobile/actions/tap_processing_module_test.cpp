/*
 * Drives a tap module with a simulated finger and compares the names of the events it raises, in
 * order. The module reads the finger through three callbacks into the fixture's fields, so a test
 * changes pressed, position or controls and lets the next Update notice. Time comes from the
 * world, which moves only when a test steps it.
 */
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"
#include "mobile/actions/tap_processing_module.h"
#include "support/test_support.h"

using namespace Engine;

namespace Mobile::Actions::Interaction {
namespace {

using namespace std::chrono_literals;

/// A finger that the test puts down and lifts, and the events that the module raised.
class TapTest : public testing::Test {
protected:
    void Press(Vec2 at, Seconds held) {
        position = at;
        pressed = true;
        // Update runs before the clock moves, so the press is seen at once and the release exactly
        // held seconds later, by the second Frame.
        Frame(held);
        pressed = false;
        Frame(0s);
    }
    void Frame(Seconds after) {
        taps.Update();
        world.Step(after);
    }
    void Wait(Seconds time) { world.Step(time); }

    World world;
    bool pressed = false;
    Vec2 position;
    std::vector<Vec2> controls;
    TapProcessingModule taps{{.pressed = [this] { return pressed; },
                              .position = [this] { return position; },
                              .overControl = [this](Vec2 at) { return std::ranges::count(controls, at) > 0; }}};
    std::vector<std::string> events;
    CompositeDisposable subscriptions;

    void SetUp() override {
        Wait(1s);
        taps.Tapped().Subscribe([this] { events.push_back("tap"); }).AddTo(subscriptions);
        taps.DoubleTapped().Subscribe([this] { events.push_back("double"); }).AddTo(subscriptions);
    }
};

TEST_F(TapTest, OnlyAShortPressTaps) {
    // The limit for a tap lies between 0.04 s, which taps, and 0.08 s, which does not.
    Press({10, 10}, 0.04s);
    EXPECT_EQ(events, std::vector<std::string>{"tap"});
    EXPECT_EQ(taps.LastTapPosition(), Vec2(10, 10));
    events.clear();
    Wait(1s);
    Press({10, 10}, 0.08s);
    EXPECT_TRUE(events.empty());
}

TEST_F(TapTest, TwoReleasesCloseInTimeAndPlaceMakeADoubleTap) {
    // The distance limit lies between 74 and 75. The double tap comes on top of the second tap and
    // after it.
    const std::pair<float, std::vector<std::string>> cases[] = {{74, {"tap", "tap", "double"}}, {75, {"tap", "tap"}}};
    for (const auto& [apart, expected] : cases) {
        events.clear();
        // Without this pause the second case's first release could pair with the last one of the
        // case before, which is just 74 away.
        Wait(1s);
        Press({100, 100}, 0.04s);
        // The releases end up 0.15 + 0.04 = 0.19 s apart.
        Wait(0.15s);
        Press({100 + apart, 100}, 0.04s);
        EXPECT_EQ(events, expected) << apart;
    }
}

TEST_F(TapTest, APressBegunOverAControlIsTheControls) {
    controls.push_back({5, 5});
    Press({5, 5}, 0.04s);
    // The releases are 0.14 s apart at one spot, which would be a double tap away from a control.
    Wait(0.1s);
    Press({5, 5}, 0.04s);
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace Mobile::Actions::Interaction
