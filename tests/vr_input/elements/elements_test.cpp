/*
 * Feeds keys and made-up axis values to the input elements and checks the events they derive:
 * clicks, holds, swipes and directions. Buttons on a key are driven through the Input service and
 * frames, while triggers, sticks and the directional pad take values straight from a Subject and
 * need no frame. Most tests collect event names in one string, so that both order and count are
 * compared.
 */
#include "engine/devices/input.h"
#include "engine/reactive/frame_streams.h"
#include "support/world_test.h"
#include "vr_input/elements/d_pad.h"
#include "vr_input/elements/input_rx.h"
#include "vr_input/elements/thumbstick.h"
#include "vr_input/elements/touchpad.h"
#include "vr_input/elements/trigger.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using namespace InputElements;
using testing::ElementsAre;
using Testing::Recorder;

class Elements : public Testing::WorldTest {
protected:
    // Appends the event's name and a space to the shared string. The name is captured by value,
    // because the handler outlives this call.
    void Note(const Observable<>& event, std::string name) {
        event.Subscribe([this, name] { events += name + " "; }).AddTo(listening);
    }
    // Holds the key for the given time, then runs on after the release so that the button gets to
    // see it.
    void Tap(Instant length) {
        input.Press(KeyCode::Space);
        RunFor(length);
        input.Release(KeyCode::Space);
        RunFrames();
    }
    // Returns what was heard and empties the string, so that a check covers just the events since
    // the last one.
    std::string Heard() { return std::exchange(events, {}); }

    Input& input = Service<Input>();
    std::string events;
    // Declared after events and so destroyed before it, while the string the handlers write to
    // still exists.
    CompositeDisposable listening;
};

TEST_F(Elements, AButtonTellsClicksHoldsAndDoubleClicksApart) {
    Button button(KeyCode::Space, 150ms);
    Note(button.OnClick(), "click");
    Note(button.OnHoldStarted(), "hold");
    Note(button.OnHoldCompleted(), "end");
    // 100 ms is under the button's 150 ms and gives a click. The press of 1 s below passes it and
    // gives a hold with no click at the end.
    Tap(100ms);
    EXPECT_EQ(Heard(), "click ");
    RunFor(1s);
    Tap(1s);
    EXPECT_EQ(Heard(), "hold end ");

    Note(button.OnDoubleClick(), "double");
    // With double clicks listened for, the single click is not told straight after the tap. It
    // arrives during the next 200 ms, once no second tap has followed.
    Tap(40ms);
    EXPECT_EQ(Heard(), "");
    RunFor(200ms);
    EXPECT_EQ(Heard(), "click ");
    Tap(40ms);
    Tap(40ms);
    RunFor(200ms);
    EXPECT_EQ(Heard(), "double ");
}

TEST_F(Elements, AQuickClickIsOneHoweverSlowTheFrames) {
    Button button(KeyCode::Space, 150ms);
    Note(button.OnClick(), "click");
    Note(button.OnHoldStarted(), "hold");
    // The two times put press and release 80 ms apart, under the 150 ms limit, while a frame lasts
    // 300 ms. Measured in whole frames the press would look like a hold.
    input.Press(KeyCode::Space, 200ms);
    input.Release(KeyCode::Space, 120ms);
    for (int frame = 0; frame < 3; ++frame) world->Step(300ms);
    EXPECT_EQ(Heard(), "click ");
}

TEST_F(Elements, ADisabledButtonStaysAsItWas) {
    Button button(KeyCode::Space, 150ms);
    Note(button.OnHoldCompleted(), "end");
    input.Press(KeyCode::Space);
    RunFor(300ms);
    button.SetEnabled(false);
    // The release happens while the button is disabled and is not noticed, so the button still
    // reads as held. The first frame after enabling sees the key up and ends the hold.
    input.Release(KeyCode::Space);
    RunFrames(3);
    EXPECT_TRUE(button.ButtonState());
    button.SetEnabled(true);
    RunFrames();
    EXPECT_EQ(Heard(), "end ");
}

TEST_F(Elements, ATriggerHoldsHalfWayAndClicksAtTheEnd) {
    Subject<float> axis;
    const TriggerSettings settings;
    Trigger trigger(axis, settings);
    Note(trigger.OnMoveStarted(), "move");
    Note(trigger.OnHoldStarted(), "hold");
    Note(trigger.OnClick(), "click");
    Note(trigger.OnHoldCompleted(), "end");
    Note(trigger.OnMoveCompleted(), "rest");
    // Three readings of 1 make two clicks: the second repeats the first, and the third follows a
    // dip to 0.99. That dip ends the click but not the hold, which lasts until the trigger comes
    // back below half.
    for (const float travel : {0.f, 0.2f, 0.5f, 1.f, 1.f, 0.99f, 1.f, 0.49f, 0.f}) axis.OnNext(travel);
    EXPECT_EQ(Heard(), "move hold click click end rest ");
}

TEST_F(Elements, AStickSwipesOnceForEachMove) {
    Subject<Vec2> axis;
    Thumbstick stick(axis, nullptr, {0.4f, 0.4f});
    Recorder swipes(stick.OnSwipe());
    // The first push of 0.3 is under the limit of 0.4. Going from 1 straight to -1 gives no second
    // swipe, because the stick did not return in between; after (0, 0) a push to 0.45 counts
    // again.
    for (const Vec2 value : {Vec2(0.3f, 0), {1, 0}, {-1, 0}, {0, 0}, {0, 0.45f}, {0, 0.3f}, {0, -0.45f}, {0, 0}})
        axis.OnNext(value);
    EXPECT_THAT(swipes.values, ElementsAre(Swipe::Right, Swipe::Up, Swipe::None));
    // Equal parts sideways and upwards are settled in favour of the vertical.
    EXPECT_EQ(InputRx::DetectSwipe({}, {0.3f, 0.3f}), Swipe::Up);
}

TEST_F(Elements, ATouchpadPairsEachTouchWithTheNextRelease) {
    std::optional<Vec2> finger;
    // A lifted finger reads as the centre, so the position cannot tell a touch there from none.
    // The button, fed by whether a finger is present, marks where a touch begins and ends.
    Touchpad pad(EveryFrame().Select([&] { return finger.value_or(Vec2()); }), nullptr,
                 std::make_unique<Button>(EveryFrame().Select([&] { return finger.has_value(); }), 150ms));
    Recorder swipes(pad.OnSwipe());
    using Step = std::optional<Vec2>;
    // From 0.9 to 0.2 the finger moves left, and from -0.9 to -0.3 it moves up. The second touch
    // starts its own pair and is not measured from where the first ended.
    for (const Step& step :
         {Step(), Step({0.9f, 0}), Step({0.2f, 0}), Step(), Step({0, -0.9f}), Step({0, -0.3f}), Step()}) {
        finger = step;
        RunFrames();
    }
    EXPECT_THAT(swipes.values, ElementsAre(Swipe::Left, Swipe::Up));
    EXPECT_THROW(pad.ValueId(1), std::out_of_range);
}

TEST_F(Elements, ADPadReadsNegativeYAsUp) {
    Subject<Vec2> axis;
    DPad pad(axis, 150ms);
    // A diagonal presses two buttons together. The sign of y is the reverse of the stick's and the
    // touchpad's, where a growing y swipes up.
    axis.OnNext({1, -1});
    EXPECT_TRUE(pad.Up().ButtonState() && pad.Right().ButtonState());
    EXPECT_FALSE(pad.Down().ButtonState() || pad.Left().ButtonState());
}

TEST_F(Elements, SceneChangesAndLogLinesArriveAsStreams) {
    for (const char* name : {"One", "Two"}) world->RegisterScene(name, [](Scene&) {});
    // Loaded before the recorders subscribe, so that the change to the second scene is the one
    // they see.
    Await(world->LoadScene("One"));
    Recorder changed(InputRx::ActiveSceneChangedAsObservable().Select([](auto& e) { return e.current + e.next; }));
    Recorder unloaded(InputRx::SceneUnloadedAsObservable().Select([](auto& e) { return e.scene; }));
    Recorder logged(InputRx::LogCallbackAsObservable().Select([](auto& e) { return e.ToString(); }));
    Log::Info("hello");
    Await(world->LoadScene("Two"));
    EXPECT_THAT(changed.values, ElementsAre("OneTwo"));
    EXPECT_THAT(unloaded.values, ElementsAre("One"));
    // Asks for the line among others, since loading a scene may log lines of its own.
    EXPECT_THAT(logged.values, testing::Contains("hello\n"));
}

} // namespace
