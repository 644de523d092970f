/*
 * Checks how the touchscreen makes fingers out of the mouse, modifier keys and the wheel, and how
 * real fingers take their place. Events go to Input or straight to the Touchscreen, Step() turns
 * one frame, and the touches are read afterwards. A finger shows one phase in each frame, so a
 * gesture has to be followed step by step from Began to Ended.
 */
#include "engine/devices/input.h"
#include "engine/devices/touch.h"
#include "engine/scene/world.h"
#include "support/test_support.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

class TouchTest : public testing::Test {
protected:
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> phases;
        for (const Touch& touch : screen.Touches()) phases.push_back(touch.phase);
        return phases;
    }
    void Step() { world.Step(20ms); }

    // Declared ahead of the two references, which are taken from its services.
    World world;
    Input& input = world.Service<Input>();
    Touchscreen& screen = world.Service<Touchscreen>();
};

TEST_F(TouchTest, TheLeftButtonIsOneFingerWhoseLastPlaceStaysOnItsReleaseFrame) {
    input.MoveMouse({100, 200});
    input.Press(KeyCode::MouseLeft);
    Step();
    ASSERT_EQ(screen.Touches().size(), 1u);
    EXPECT_EQ(screen.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(screen.Touches()[0].position, Vec2(100, 200));

    Step();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Stationary});
    input.MoveMouse({130, 190});
    Step();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Moved});
    // The delta covers the last step: (130 - 100, 190 - 200).
    EXPECT_EQ(screen.Touches()[0].deltaPosition, Vec2(30, -10));

    input.Release(KeyCode::MouseLeft);
    Step();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Ended});
    EXPECT_EQ(screen.Touches()[0].position, Vec2(130, 190));
    // An ended touch is listed for one frame and then dropped.
    Step();
    EXPECT_TRUE(screen.Touches().empty());
}

TEST_F(TouchTest, CtrlMakesTwoFingersThatMoveTogetherAndShiftTwoThatSpread) {
    input.MoveMouse({300, 300});
    input.Press(KeyCode::LeftControl);
    Step();
    input.Press(KeyCode::MouseLeft);
    Step();
    ASSERT_EQ(screen.Touches().size(), 2u);
    input.MoveMouse({300, 340});
    Step();
    for (const Touch& touch : screen.Touches()) EXPECT_EQ(touch.deltaPosition, Vec2(0, 40));
    input.Release(KeyCode::MouseLeft);
    input.Release(KeyCode::LeftControl);
    // The first step shows the fingers as ended and the second clears them, so the next gesture
    // starts with none.
    Step();
    Step();

    input.Press(KeyCode::LeftShift);
    Step();
    input.Press(KeyCode::MouseLeft);
    Step();
    const float before = glm::distance(screen.Touches()[0].position, screen.Touches()[1].position);
    input.MoveMouse({300, 380});
    Step();
    const float after = glm::distance(screen.Touches()[0].position, screen.Touches()[1].position);
    // Moving the mouse from 340 to 380 widens the gap by 40 in total, not by 40 for each finger.
    EXPECT_FLOAT_EQ(after - before, 40);
}

TEST_F(TouchTest, AWheelNotchIsAPinchThatBeginsSpreadsAndEnds) {
    input.MoveMouse({200, 200});
    input.Scroll({0, 1});
    Step();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Began, TouchPhase::Began}));
    // The single notch plays out over three frames without further input. The fingers start
    // MouseFingerSpread apart, and the notch widens that by the share PinchPerNotch.
    Step();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Moved, TouchPhase::Moved}));
    EXPECT_FLOAT_EQ(glm::distance(screen.Touches()[0].position, screen.Touches()[1].position),
                    Touchscreen::MouseFingerSpread * (1 + Touchscreen::PinchPerNotch));
    Step();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Ended, TouchPhase::Ended}));
}

TEST_F(TouchTest, RealFingersTakeOverFromTheMouseAndAQuickTapStillShowsBothEdges) {
    screen.PressFinger(7, {50, 60});
    // The lift arrives in the same frame as the press, but is held back a step so that Began is
    // seen. Its own position comes with Ended.
    screen.LiftFinger(7, {52, 61});
    // Once a real finger has been seen, the mouse button adds no second touch.
    input.Press(KeyCode::MouseLeft);
    Step();
    EXPECT_FALSE(screen.EmulatesWithMouse());
    ASSERT_EQ(screen.Touches().size(), 1u);
    EXPECT_EQ(screen.Touches()[0].fingerId, 7);
    EXPECT_EQ(screen.Touches()[0].phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Ended});
    EXPECT_EQ(screen.Touches()[0].position, Vec2(52, 61));
}

} // namespace
} // namespace Engine
