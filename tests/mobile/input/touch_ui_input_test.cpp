/*
 * Sends mouse, wheel and finger input through a running application to a key on a panel in the
 * world, and counts the clicks that reach it. Frames run between the steps because input is
 * handled frame by frame.
 */
#include "engine/devices/input.h"
#include "engine/devices/touch.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/ui.h"
#include "mobile/input/touch_ui_input.h"
#include "support/application_test.h"

using namespace Engine;

namespace {

using TouchKeys = Testing::ApplicationTest;

// The observer's screen and the phone's take the first finger as a pointer, and the desk's mouse as a finger; its
// wheel makes a pinch of two.
TEST_F(TouchKeys, OneFingerTapsAKeyAndTwoFingersOrTheWheelDoNot) {
    const Camera& camera = NewNode("Camera").Add<Camera>();
    Node& panel = Ui::AddRect(NewNode("Stand").SetPosition({0, 0, 3}), "Panel", {.size = {2, 1}});
    panel.Add<Ui::Canvas>();
    panel.Add<Mobile::TouchUiInput>();
    Node& key = Ui::AddRect(panel, "Key", {.size = {2, 1}});
    key.Add<Ui::Image>({.raycastTarget = true});
    int clicks = 0;
    key.Add<Ui::Button>().Clicked().Subscribe([&] { ++clicks; }).AddTo(key.Disposable());
    RunFrames();
    // The camera is unturned at the origin, so the panel's centre projects to a screen point over
    // the key.
    const Vec2 on = camera.WorldToScreenPoint({0, 0, 3});
    Touchscreen& screen = Service<Touchscreen>();
    Input& input = Service<Input>();

    // The mouse rests on the key while the wheel turns, so a pinch mistaken for a tap would click
    // it.
    input.MoveMouse(on);
    input.Scroll({0, 1});
    RunFrames(4);
    EXPECT_EQ(clicks, 0) << "the wheel";

    screen.PressFinger(0, on);
    // The first finger is down alone for a frame and could have begun a tap. The second one has to
    // cancel it.
    RunFrames();
    screen.PressFinger(1, on + Vec2(40, 0));
    RunFrames();
    screen.LiftFinger(1, on + Vec2(40, 0));
    screen.LiftFinger(0, on);
    RunFrames(2);
    EXPECT_EQ(clicks, 0) << "two fingers";

    // One finger at the same point does click, so the zeros above are not due to a key out of
    // reach, and the cancelled gesture leaves nothing behind.
    screen.PressFinger(0, on);
    RunFrames();
    screen.LiftFinger(0, on);
    RunFrames(2);
    EXPECT_EQ(clicks, 1) << "one finger";
}

} // namespace
