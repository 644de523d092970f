/*
 * Works a real window through xdotool and a virtual SDL gamepad, and checks what arrives in Input
 * and XrState. Open() finds and focuses the window, and a test then sends its events and waits
 * with Eventually(), which polls the device and steps the world. Button edges last one frame, so
 * the waits have to follow the order in which the events were sent.
 */
#include "engine/devices/device.h"
#include "engine/devices/input.h"
#include "engine/devices/xr_state.h"
#include "engine/scene/world.h"
#include "support/test_support.h"
#include "support/virtual_display.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Engine {
namespace {

using namespace std::chrono_literals;

/// A real window on a virtual X server, worked from outside.
class WindowTest : public testing::Test {
protected:
    void Open(Device::Kind kind) {
        device = Device::Open({.kind = kind, .size = {400, 300}});
        // Waits until the window is visible. The output ends in a newline, which is cut off to
        // leave the bare id for later commands.
        window = display.Xdotool({"search", "--sync", "--onlyvisible", "--name", "Osmira"});
        window.pop_back();
        display.Xdotool({"windowfocus", "--sync", window});
    }
    /// Events cross between processes, so nobody can say in which frame one arrives.
    bool Eventually(const std::function<bool()>& condition) {
        // The condition is tested after each step, so that an edge lasting one frame is not
        // missed. The wait takes a null event, which leaves whatever arrives in the queue for the
        // next Poll. With 2000 rounds of up to 10 ms, an idle wait gives up after about 20
        // seconds.
        for (int frame = 0; frame < 2000; ++frame) {
            device->Poll(input, xr);
            world.Step(20ms);
            if (condition()) return true;
            SDL_WaitEventTimeout(nullptr, 10);
        }
        return false;
    }

    Testing::VirtualDisplay display;
    World world;
    Input& input = world.Service<Input>();
    XrState xr;
    std::unique_ptr<Device> device;
    std::string window;
};

TEST_F(WindowTest, TakesRealKeysAndMouse) {
    Open(Device::Kind::Window);
    // For X, button 1 is the left one and button 4 a wheel notch upwards.
    display.Xdotool({"mousemove", "--window", window, "30", "20", "click", "1", "click", "4", "key", "u"});
    ASSERT_TRUE(Eventually([&] { return input.Button("MouseLeft").down; }));
    // Positions are pixel centres counted from the bottom: 30 + 0.5 across, and 300 - 20 - 0.5 =
    // 279.5 up.
    EXPECT_EQ(input.MousePosition(), Vec2(30.5f, 279.5f));
    ASSERT_TRUE(Eventually([&] { return input.ScrollDelta().y == 1; }));
    EXPECT_FALSE(input.Button("MouseLeft").held);
    ASSERT_TRUE(Eventually([&] { return input.Key(KeyCode::U).up; }));

    display.Xdotool({"type", "Ab"});
    std::string typed;
    EXPECT_TRUE(Eventually([&] {
        // The two letters may come in different frames, so the text is gathered over all of them.
        for (const Keystroke& keystroke : input.Typed()) typed += keystroke.text;
        return typed == "Ab";
    }));

    display.Xdotool({"windowsize", window, "500", "200"});
    EXPECT_TRUE(Eventually([&] { return input.ScreenSize() == glm::ivec2(500, 200); }));
    EXPECT_EQ(xr.deviceName, "");
}

TEST_F(WindowTest, TakesAGamepadAndLetsGoWhenItIsUnplugged) {
    Open(Device::Kind::Window);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_TRUE(Eventually([&] { return input.GamepadConnected(); }));

    // The lookup finds a joystick that is already open, which is why the test waits for the
    // connection first.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    // 2000 of 32767 is about 0.06, small enough to read as 0 below. SDL counts the vertical axis
    // downwards, so its minimum is a stick pushed fully up, which reads 1.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 2000);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    ASSERT_TRUE(Eventually([&] { return input.Button("XboxB").held && input.Axis("XboxLeftStickY") == 1; }));
    EXPECT_EQ(input.Axis("XboxLeftStickX"), 0);

    // Button and stick are still held at this moment, and no release event is sent for them.
    SDL_JoystickDetachVirtual(index);
    EXPECT_TRUE(Eventually([&] { return !input.Button("XboxB").held && input.Axis("XboxLeftStickY") == 0; }));
}

TEST_F(WindowTest, SteersTheSimulatedHeadset) {
    Open(Device::Kind::Simulated);
    // A pointer at 390 of 400 is near the right edge and turns the hand to the right, the button
    // pulls the trigger, and W walks forward.
    display.Xdotool({"mousemove", "--window", window, "390", "150", "mousedown", "1", "keydown", "w"});
    ASSERT_TRUE(Eventually([&] { return xr.right.trigger == 1 && xr.head.pose.position.z > 0; }));
    EXPECT_NEAR(xr.right.tracking.velocity.z, xr.head.velocity.z, 1e-2f);
    EXPECT_GT(xr.head.velocity.z, 1);
    EXPECT_GT((xr.right.tracking.pose.rotation * Direction::Forward).x, 0.5f);
    // The hand hangs low beside the line of sight, and hides nothing in the middle of the view.
    const Vec3 seen = glm::inverse(xr.head.pose.rotation) * (xr.right.tracking.pose.position - xr.head.pose.position);
    // In the head's own space z points along the line of sight, so the arc cosine of the
    // normalized z is the angle away from it.
    EXPECT_GT(glm::degrees(std::acos(glm::normalize(seen).z)), 25.f);
    EXPECT_LT(seen.y, -0.1f);
}

} // namespace
} // namespace Engine
