/*
 * Runs the OpenXR device against a scripted runtime. A test changes the shared runtime state,
 * turns frames, then compares the XrState, the views and the pixels that reached the runtime.
 * Frames() polls before it presents, so one call both takes in a change and draws with it.
 * Settings that matter at opening, such as the headless flag or the list of extensions, have to be
 * made before Open().
 */
#include "engine/app/application.h"
#include "engine/devices/device.h"
#include "engine/devices/device_error.h"
#include "engine/devices/head_tracking.h"
#include "engine/devices/input.h"
#include "engine/devices/xr_state.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "support/openxr_runtime/test_runtime.h"
#include "support/test_support.h"
#include "support/virtual_display.h"

#include <epoxy/gl.h>

namespace Engine {
namespace {

using Runtime = Testing::OpenXrRuntimeState;
using testing::ElementsAre, testing::HasSubstr, testing::ThrowsMessage, Testing::Near, Testing::ScopedVariable;

/// Calls go through the real loader and the core validation layer, which fails those that it objects to.
class OpenXrTest : public testing::Test {
protected:
    // The reference is bound before this body runs, so the assignment resets the shared state
    // itself, and nothing carries over from the test before.
    OpenXrTest() { runtime = {}; }

    // A test that opens a second time resets the device and xr first, because the world is
    // replaced here before the new device exists.
    void Open(Device::Kind kind = Device::Kind::OpenXr) {
        world.emplace();
        // A lost runtime is asked again at each frame.
        device = Device::Open({.kind = kind, .headless = headless, .size = {64, 48}, .headsetRetry = {}});
    }
    // The session needs several frames to gain focus; after the first it is not even active. A
    // failed ASSERT returns from this function alone, and the calling test goes on.
    void OpenAndFocus() {
        Open();
        Frames(3);
        ASSERT_TRUE(xr.inputFocus);
    }
    /// Paints the bottom left pixel of the left eye red, that of the right eye blue, and the rest mid-grey.
    void Frames(int count = 1) {
        for (int frame = 0; frame < count; ++frame) {
            device->Poll(Service<Input>(), xr);
            // Present may not call back at all, and an empty list then shows that nothing was
            // drawn.
            views.clear();
            device->Present([&](std::span<const DeviceView> wanted) {
                for (const DeviceView& view : wanted) {
                    glBindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
                    // The scissor test is still on from the view before, and would confine the
                    // grey clear to one pixel.
                    glDisable(GL_SCISSOR_TEST);
                    glClearColor(0.4f, 0.4f, 0.4f, 1);
                    glClear(GL_COLOR_BUFFER_BIT);
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(0, 0, 1, 1);
                    // The list is empty during the first view and no longer during the second,
                    // which gives (1, 0, 0) and then (0, 0, 1). The view is therefore added after
                    // the clear.
                    glClearColor(views.empty(), 0, !views.empty(), 1);
                    glClear(GL_COLOR_BUFFER_BIT);
                    views.push_back(view);
                }
            });
        }
    }
    void ExpectBothEyesShown() {
        ASSERT_GT(runtime.framesShown, 0);
        // Eight bytes are two RGBA pixels, the coloured corner and its grey neighbour: 0.4 * 255 =
        // 102. Swapped eyes, a flipped image or a stray colour conversion would change them.
        EXPECT_THAT(std::span(runtime.eyePixels[0]).first(8), ElementsAre(255, 0, 0, 255, 102, 102, 102, 255));
        EXPECT_THAT(std::span(runtime.eyePixels[1]).first(8), ElementsAre(0, 0, 255, 255, 102, 102, 102, 255));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    Runtime& runtime = Testing::OpenXrRuntime();
    // The loader reads its variables from the environment, so they have to be set before a test
    // body opens a device.
    ScopedVariable manifest{"XR_RUNTIME_JSON", Folders::Share() / "test_openxr_runtime.json"};
    ScopedVariable layers{"XR_ENABLE_API_LAYERS", "XR_APILAYER_LUNARG_core_validation"};
    ScopedVariable report{"XR_CORE_VALIDATION_EXPORT_TYPE", "text"};
    Testing::VirtualDisplay display;
    bool headless = false;
    std::optional<World> world;
    XrState xr;
    // Members are destroyed in reverse order, so the device goes before the world, the display and
    // the variables.
    std::unique_ptr<Device> device;
    std::vector<DeviceView> views;
};

TEST_F(OpenXrTest, ShowsBothEyesThroughEgl) {
    // The layer knows no EGL binding, and would refuse it.
    const ScopedVariable noLayers("XR_ENABLE_API_LAYERS", std::nullopt);
    // Headless opening leads to the EGL binding, opening with a window to the Xlib one.
    headless = true;
    OpenAndFocus();
    EXPECT_EQ(runtime.binding, XR_TYPE_GRAPHICS_BINDING_EGL_MNDX);
    ExpectBothEyesShown();
}

TEST_F(OpenXrTest, SaysThatTheValidationLayerRefusesTheEglBinding) {
    headless = true;
    EXPECT_THAT([this] { Open(); }, ThrowsMessage<DeviceError>(HasSubstr("validation layer refused the EGL binding")));
}

TEST_F(OpenXrTest, ShowsBothEyesThroughXlib) {
    OpenAndFocus();
    EXPECT_EQ(runtime.binding, XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR);
    ExpectBothEyesShown();
}

TEST_F(OpenXrTest, FollowsTheSessionThroughItsStates) {
    Open();
    Frames();
    EXPECT_EQ(xr.deviceName, "Oculus");
    EXPECT_EQ(xr.headset, HeadsetKind::LinkQuest2);
    EXPECT_FALSE(xr.active);
    Frames(2);

    // Each state arrives with one frame. The steps lead down from focus to a stopped session and
    // up again: VISIBLE still draws but has no input, SYNCHRONIZED runs the frame loop without
    // drawing, STOPPING halts the loop and READY starts it again.
    const struct {
        XrSessionState state;
        bool active, inputFocus, vrFocus, drawn;
    } steps[] = {{XR_SESSION_STATE_VISIBLE, true, false, true, true},
                 {XR_SESSION_STATE_SYNCHRONIZED, true, false, false, false},
                 {XR_SESSION_STATE_STOPPING, false, false, false, false},
                 {XR_SESSION_STATE_READY, true, false, false, false},
                 {XR_SESSION_STATE_FOCUSED, true, true, true, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.state);
        runtime.comingStates.push_back(step.state);
        const int framesBefore = runtime.frames;
        Frames();
        EXPECT_EQ(std::tuple(xr.active, xr.inputFocus, xr.vrFocus, !views.empty()),
                  std::tuple(step.active, step.inputFocus, step.vrFocus, step.drawn));
        // The flag doubles as the expected count: one runtime frame for the one call if active,
        // otherwise none.
        EXPECT_EQ(runtime.frames - framesBefore, step.active); // The loop runs on while nothing is drawn.
        EXPECT_TRUE(xr.right.connected);
        EXPECT_FALSE(device->WantsToQuit());
    }
    // Both states have to be taken in within a single frame. STOPPING alone, as above, is no
    // reason to quit.
    runtime.comingStates = {XR_SESSION_STATE_STOPPING, XR_SESSION_STATE_EXITING};
    Frames();
    EXPECT_TRUE(device->WantsToQuit());
}

TEST_F(OpenXrTest, GoesOnInTheWindowWhileTheRuntimeIsLostAndTakesTheHeadsetAgain) {
    // The runtime goes away either with a warning, one frame ahead of the loss, or without any.
    // Both ways have to end in the same state.
    for (const bool warned : {true, false}) {
        SCOPED_TRACE(warned ? "loss pending" : "instance lost");
        device.reset();
        xr = {};
        OpenAndFocus();
        if (warned) runtime.comingStates = {XR_SESSION_STATE_LOSS_PENDING};
        runtime.lost = !warned;
        Frames();
        runtime.lost = true;
        Frames(2);
        EXPECT_TRUE(xr.lost);
        // Both kinds of focus read true although no headset is active, since the window has taken
        // over.
        EXPECT_EQ(std::tuple(xr.deviceName, xr.active, xr.inputFocus, xr.vrFocus), std::tuple("", false, true, true));
        EXPECT_FALSE(xr.right.connected);
        EXPECT_FALSE(device->WantsToQuit());
        EXPECT_FALSE(device->PacesFrames());
        ASSERT_EQ(views.size(), 1u); // The window, drawn as at a desk.
        EXPECT_FALSE(views[0].eye);

        runtime.lost = false;
        // The pixels from before the loss would still satisfy ExpectBothEyesShown(), so a growing
        // count has to prove that new frames arrived. The same device takes the headset back,
        // without another Open().
        const int shownBefore = runtime.framesShown;
        Frames(4);
        EXPECT_FALSE(xr.lost);
        EXPECT_EQ(std::tuple(xr.deviceName, xr.active, xr.inputFocus), std::tuple("Oculus", true, true));
        EXPECT_GT(runtime.framesShown, shownBefore);
        ExpectBothEyesShown();
    }
}

TEST_F(OpenXrTest, ConvertsPosesToLeftHandedFloorSpace) {
    runtime.hasStage = false;
    const float half = std::sqrt(0.5f); // A quarter turn about +y is to the left there.
    runtime.bodies["/user/head"].pose = {{0, half, 0, half}, {0.1f, 1.7f, -2}};
    runtime.bodies["/user/hand/right"] = {
        .pose = {{half, 0, 0, half}, {0.3f, 1, -2.5f}}, .velocity = {1, 2, -3}, .angularVelocity = {0, 2, 0}};
    OpenAndFocus();

    // Going from right-handed to left-handed space negates z: a position of -2 becomes 2, and a
    // velocity of (1, 2, -3) becomes (1, 2, 3). Angular velocity mirrors the other way, keeping z
    // and negating x and y, so 2 about y becomes -2.
    EXPECT_THAT(xr.head.pose.position, Near(Vec3(0.1f, 1.7f, 2)));
    EXPECT_THAT(xr.head.pose.rotation * Direction::Forward, Near(Direction::Left));
    EXPECT_THAT(xr.right.tracking.pose.rotation * Direction::Forward, Near(Direction::Up));
    EXPECT_THAT(xr.right.tracking.velocity, Near(Vec3(1, 2, 3)));
    EXPECT_THAT(xr.right.tracking.angularVelocity, Near(Vec3(0, -2, 0)));
    ASSERT_EQ(views.size(), 2u);
    // Eye poses are relative to the head, so its position and its quarter turn do not show in
    // them.
    EXPECT_THAT(views[0].eye->pose.position, Near(Vec3(-Runtime::EyeOffset, 0, 0)));
    EXPECT_THAT(views[1].eye->pose.position, Near(Vec3(Runtime::EyeOffset, 0, 0)));
    EXPECT_THAT(views[0].eye->tangents.min, Near(glm::tan(Vec2(-0.9f, -0.6f))));
    EXPECT_THAT(views[0].eye->tangents.max, Near(glm::tan(Vec2(0.7f, 0.8f))));
}

TEST_F(OpenXrTest, ReadsTouchControllersOrElseSimpleOnes) {
    OpenAndFocus();
    const std::tuple<std::string, Hand, XrButton> buttons[] = {
        {"left/input/x/click", Hand::Left, XrButton::Primary},
        {"left/input/y/click", Hand::Left, XrButton::Secondary},
        {"left/input/menu/click", Hand::Left, XrButton::Menu},
        {"left/input/squeeze/value", Hand::Left, XrButton::Grip},
        {"right/input/a/click", Hand::Right, XrButton::Primary},
        {"right/input/b/click", Hand::Right, XrButton::Secondary},
        {"right/input/thumbstick/click", Hand::Right, XrButton::Stick},
        {"right/input/trigger/value", Hand::Right, XrButton::Trigger}};
    for (const auto& [path, hand, button] : buttons) {
        runtime.inputs = {{"/user/hand/" + path, {1}}};
        Frames();
        // Comparing with a set of one button also proves that no other is pressed on either hand.
        XrButtons only;
        only.Set(button);
        EXPECT_EQ(xr.left.pressed, hand == Hand::Left ? only : XrButtons()) << path;
        EXPECT_EQ(xr.right.pressed, hand == Hand::Right ? only : XrButtons()) << path;
    }

    // A trigger at 0.985 counts as fully pulled and reads 1. Its touch sensor is reported as
    // nearTouched.
    runtime.inputs = {{"/user/hand/right/input/trigger/value", {0.985f}},
                      {"/user/hand/left/input/trigger/touch", {1}},
                      {"/user/hand/left/input/thumbstick", {-0.5f, 0.25f}}};
    Frames();
    EXPECT_EQ(xr.right.trigger, 1);
    EXPECT_TRUE(xr.left.nearTouched[XrButton::Trigger]);
    EXPECT_EQ(xr.left.stick, Vec2(-0.5f, 0.25f));

    // The profile changes while the session runs, and the next frame follows it. The select click
    // of a simple controller reads as a trigger pulled to 1.
    runtime.profile = "/interaction_profiles/khr/simple_controller";
    runtime.inputs = {{"/user/hand/left/input/select/click", {1}}};
    Frames();
    EXPECT_EQ(xr.left.kind, XrControllerKind::Simple);
    EXPECT_EQ(xr.left.trigger, 1);
}

TEST_F(OpenXrTest, ReadsTheTouchpadOfAWand) {
    runtime.profile = "/interaction_profiles/htc/vive_controller";
    OpenAndFocus();
    runtime.inputs = {{"/user/hand/right/input/trackpad", {-0.5f, 0.75f}},
                      {"/user/hand/right/input/trackpad/touch", {1}},
                      {"/user/hand/right/input/squeeze/click", {1}},
                      {"/user/hand/left/input/trackpad/click", {1}},
                      {"/user/hand/left/input/menu/click", {1}}};
    Frames();
    EXPECT_EQ(xr.right.kind, XrControllerKind::Wand);
    EXPECT_EQ(xr.right.touchpad, Vec2(-0.5f, 0.75f));
    EXPECT_TRUE(xr.right.touched[XrButton::Touchpad]);
    // A thumb resting on the pad is a touch, not yet a press.
    EXPECT_FALSE(xr.right.pressed[XrButton::Touchpad]);
    EXPECT_EQ(xr.right.grip, 1);
    XrButtons left;
    left.Set(XrButton::Touchpad);
    left.Set(XrButton::Menu);
    EXPECT_EQ(xr.left.pressed, left);
    // A press cannot happen without the thumb on the pad, whatever the runtime says of the touch.
    EXPECT_TRUE(xr.left.touched[XrButton::Touchpad]);
    EXPECT_EQ(xr.left.touchpad, Vec2());
}

TEST_F(OpenXrTest, TellsEachKindOfControllerByItsProfile) {
    OpenAndFocus();
    using enum XrControllerKind;
    const std::tuple<std::string, XrControllerKind, std::string, XrButton> cases[] = {
        {"valve/index_controller", Index, "a/click", XrButton::Primary},
        {"valve/index_controller", Index, "b/click", XrButton::Secondary},
        {"valve/index_controller", Index, "thumbstick/click", XrButton::Stick},
        {"valve/index_controller", Index, "trackpad/force", XrButton::Touchpad},
        {"microsoft/motion_controller", Motion, "thumbstick/click", XrButton::Stick},
        {"microsoft/motion_controller", Motion, "trackpad/click", XrButton::Touchpad},
        {"oculus/go_controller", Remote, "back/click", XrButton::Back},
        {"oculus/go_controller", Remote, "trigger/click", XrButton::Trigger}};
    for (const auto& [profile, kind, input, button] : cases) {
        runtime.profile = "/interaction_profiles/" + profile;
        runtime.inputs = {{"/user/hand/right/input/" + input, {1}}};
        Frames();
        EXPECT_EQ(xr.right.kind, kind) << profile;
        EXPECT_TRUE(xr.right.pressed[button]) << profile << " " << input;
    }
    // This profile has a stick and a pad. Values on different axes show that neither ends up in
    // the other.
    runtime.profile = "/interaction_profiles/microsoft/motion_controller";
    runtime.inputs = {{"/user/hand/left/input/thumbstick", {0.5f, 0}}, {"/user/hand/left/input/trackpad", {0, -0.5f}}};
    Frames();
    EXPECT_EQ(xr.left.stick, Vec2(0.5f, 0));
    EXPECT_EQ(xr.left.touchpad, Vec2(0, -0.5f));
    // The left hand's upper button stands for the menu button that the profile lacks.
    runtime.profile = "/interaction_profiles/valve/index_controller";
    runtime.inputs = {{"/user/hand/left/input/b/click", {1}}};
    Frames();
    EXPECT_TRUE(xr.left.pressed[XrButton::Menu]);
    EXPECT_FALSE(xr.left.pressed[XrButton::Secondary]);
}

TEST_F(OpenXrTest, KeepsABrieflyHiddenHand) {
    Runtime::Body& hand = runtime.bodies["/user/hand/left"];
    hand.pose.position = {0, 1, 0};
    OpenAndFocus();
    hand.active = false;
    // After 80 hidden frames the hand is still connected, untracked and at its last position;
    // after 170 it is given up.
    Frames(80);
    EXPECT_TRUE(xr.left.connected);
    EXPECT_FALSE(xr.left.tracking.tracked);
    EXPECT_EQ(xr.left.tracking.pose.position, Vec3(0, 1, 0));
    Frames(90);
    EXPECT_FALSE(xr.left.connected);
    EXPECT_TRUE(xr.right.connected);
}

TEST_F(OpenXrTest, ChangesTheRefreshRateOrWorksItOut) {
    OpenAndFocus();
    EXPECT_THAT(xr.refreshRates, ElementsAre(72, 80, 120));
    // The field is both request and report: written here, handed to the runtime by the next frame,
    // and then read back.
    xr.refreshRate = 120;
    Frames();
    EXPECT_EQ(runtime.refreshRate, 120);
    EXPECT_EQ(xr.refreshRate, 120);

    device.reset();
    xr = {};
    runtime = {};
    // Without the last extension the choice of rates is gone, and a single one of 80 is left.
    runtime.extensions.pop_back();
    OpenAndFocus();
    EXPECT_THAT(xr.refreshRates, ElementsAre(80));
}

TEST_F(OpenXrTest, TheApplicationDrawsEachEyeFromItsOwnPlace) {
    runtime.bodies["/user/head"].pose.position = {0, 1.5f, 0};
    // The world and device of the fixture stay unopened here, as the application runs its own.
    Application application({.device = {.size = {64, 48}}});
    Node& head = NewNode("Head");
    head.Add<Camera>({.background = Colors::Black});
    head.Add<HeadTracking>();
    // A thin red pole, straight ahead of the left eye.
    NewNode("Pole")
        .SetPosition({-Runtime::EyeOffset, 1.5f, 0.2f})
        .Add<MeshRenderer>(Primitives::Quad({0.012f, 0.1f}), Material::Lit(Colors::Red));
    for (int frame = 0; frame < 5; ++frame) {
        application.Step(std::chrono::milliseconds(10));
        application.Draw();
    }

    // Reads the red byte where a ray of the given horizontal tangent meets the eye's image. The
    // tangent is placed between those of the left and right edges, then scaled to a column. The
    // row is the horizon: with 0.6 below and 0.8 above, tan(0.6) / (tan(0.6) + tan(0.8)) is about
    // two fifths of the height. That division comes before the multiplication by the width, so the
    // offset begins at a whole row.
    const auto redAt = [&](int eye, XrFovf fov, float tangent) {
        const int x = int(InverseLerp(std::tan(fov.angleLeft), std::tan(fov.angleRight), tangent) * Runtime::EyeWidth);
        return runtime.eyePixels[eye].at((Runtime::EyeHeight * 2 / 5 * Runtime::EyeWidth + x) * 4);
    };
    EXPECT_GT(redAt(0, Runtime::LeftFov, 0), 100);
    // Seen from the right eye, the pole stands two eye offsets to the left at a distance of 0.2,
    // hence the negative tangent. Straight ahead of that eye has to be black, which fails if both
    // eyes are drawn from one place.
    EXPECT_GT(redAt(1, Runtime::RightFov, -0.3f), 100);
    EXPECT_EQ(redAt(1, Runtime::RightFov, 0), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenXrTest, IsChosenOnlyWhenAHeadsetAnswers) {
    Open(Device::Kind::Automatic);
    Frames();
    EXPECT_EQ(xr.deviceName, "Oculus");

    device.reset();
    xr = {};
    runtime.hasHeadset = false;
    // Asking for OpenXR outright fails without a headset, whereas the automatic choice goes on
    // with no device name.
    EXPECT_THAT([&] { Open(); }, ThrowsMessage<DeviceError>(HasSubstr("finds no headset")));
    Open(Device::Kind::Automatic);
    Frames();
    EXPECT_EQ(xr.deviceName, "");
}

} // namespace
} // namespace Engine
