/*
 * Feeds events to Input and checks what each step of the world makes of them. Events wait until a
 * step, and the press and the release of one button are shown in separate frames, even if both
 * came in between two steps. A text capture diverts keys into keystrokes while mouse buttons still
 * pass.
 */
#include "engine/devices/input.h"
#include "engine/scene/world.h"
#include "support/test_support.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class InputTest : public testing::Test {
protected:
    World world;
    Input& input = world.Service<Input>();
};

TEST_F(InputTest, AClickWithinOneSlowFrameIsSeenWhereAndWhenItWasMade) {
    world.Step(1s);
    input.MoveMouse({10, 10});
    // The duration is the age of the event. A press 300 ms ago and a release 250 ms ago lie 0.05 s
    // apart, which changedAt preserves although the two appear in different frames.
    input.Press(KeyCode::MouseLeft, 300ms);
    input.Release(KeyCode::MouseLeft, 250ms);
    input.MoveMouse({99, 99});
    EXPECT_FALSE(input.Button("MouseLeft").held);

    world.Step(400ms);
    const ButtonState press = input.Button("MouseLeft");
    EXPECT_TRUE(press.held && press.down && !press.up);
    EXPECT_EQ(input.MousePosition(), Vec2(10, 10));

    // The later mouse move waits behind the release, so the pointer stays at the place of the
    // click until the third step.
    world.Step(400ms);
    const ButtonState release = input.Button("MouseLeft");
    EXPECT_TRUE(!release.held && !release.down && release.up);
    EXPECT_EQ(input.MousePosition(), Vec2(10, 10));
    EXPECT_NEAR((release.changedAt - press.changedAt).count(), 0.05, 1e-4);

    world.Step(20ms);
    EXPECT_FALSE(input.Button("MouseLeft").up);
    EXPECT_EQ(input.MousePosition(), Vec2(99, 99));
}

TEST_F(InputTest, CapturedKeysOnlyType) {
    input.Press(KeyCode::W);
    world.Step(20ms);
    EXPECT_EQ(input.Axis("KeyboardMoveY"), 1);

    // The capture lasts until this object is reset.
    auto capture = input.CaptureText();
    input.Press(KeyCode::U);
    input.Type("ú");
    // Two presses without a release between them are an auto-repeat, and count as two keystrokes.
    input.Press(KeyCode::Backspace);
    input.Press(KeyCode::Backspace);
    input.Press(KeyCode::MouseLeft);
    world.Step(20ms);
    EXPECT_THAT(input.Typed(), ElementsAre(Keystroke{"ú"}, Keystroke{.key = KeyCode::Backspace},
                                           Keystroke{.key = KeyCode::Backspace}));
    // W is still down from before the capture, yet no longer moves the axis.
    EXPECT_EQ(input.Axis("KeyboardMoveY"), 0);
    EXPECT_FALSE(input.Key(KeyCode::U).held);
    EXPECT_TRUE(input.Key(KeyCode::MouseLeft).held);

    // Escape ends the edit, and closes what it was typed into too.
    input.Press(KeyCode::Escape);
    world.Step(20ms);
    EXPECT_THAT(input.Typed(), ElementsAre(Keystroke{.key = KeyCode::Escape}));
    EXPECT_TRUE(input.Key(KeyCode::Escape).down);
    input.Release(KeyCode::Escape);

    // A key that went down during the capture stays silent to its end, auto-repeats included.
    capture.reset();
    input.Press(KeyCode::U);
    input.Release(KeyCode::U);
    world.Step(20ms);
    EXPECT_FALSE(input.Key(KeyCode::U).held || input.Key(KeyCode::U).up);
    input.Press(KeyCode::U);
    world.Step(20ms);
    EXPECT_TRUE(input.Key(KeyCode::U).down);
}

TEST_F(InputTest, RefusesUnknownNames) {
    EXPECT_THROW(input.Button("Jump"), std::invalid_argument);
    EXPECT_THROW(input.Axis("Horizontal"), std::invalid_argument);
    EXPECT_EQ(KeyNamed("Keypad7"), KeyCode::Keypad7);
    EXPECT_EQ(KeyNamed("GamepadRightStick"), KeyCode::GamepadRightStick);
    EXPECT_EQ(KeyNamed("Hyper"), std::nullopt);
}

} // namespace
} // namespace Engine
