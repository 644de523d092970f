/*
 * Drives single VR interface widgets by calling their input handlers directly, then checks the
 * engine controls, images, text and node transforms they act on. A test builds its widgets on
 * nodes, often under the fixture's root, with recorders attached before the input so that they
 * catch the events it causes. Time moves only through RunFor and RunFrames, so fades, slides and
 * delayed reactions are checked after enough simulated time has been run. Exact comparisons are
 * used where a value must settle completely, tolerances where it results from motion or float
 * arithmetic.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/ui.h"
#include "support/application_test.h"
#include "vr_ui/widgets/buttons/interactive_button_auto_scroll.h"
#include "vr_ui/widgets/buttons/interactive_menu_icon.h"
#include "vr_ui/widgets/buttons/interactive_result_button.h"
#include "vr_ui/widgets/feedback/animated_sprite_swap.h"
#include "vr_ui/widgets/gaze/interactive_input_field.h"
#include "vr_ui/widgets/gaze/interactive_ui_button.h"
#include "vr_ui/widgets/gaze/interactive_ui_toggle.h"
#include "vr_ui/widgets/keyboard/key_board.h"
#include "vr_ui/widgets/motion/follow_camera.h"
#include "vr_ui/widgets/motion/rotate_object.h"
#include "vr_ui/widgets/motion/ui_animation_handler.h"
#include "vr_ui/widgets/screen/colour_picker.h"
#include "vr_ui/widgets/screen/interactive_toggle_2d.h"
#include "vr_ui/widgets/screen/long_click_button.h"
#include "vr_ui/widgets/screen/range_slider_limiter.h"
#include "vr_ui/widgets/screen/ui_settings.h"
#include "vr_ui/widgets/sliders/interactive_circle_slider.h"
#include "vr_ui/widgets/sliders/interactive_slider.h"
#include "vr_ui/widgets/text/interactive_text_field.h"
#include "vr_ui/widgets/toggles/interactive_hand_menu_selectable.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle_toggle.h"

using namespace Engine;
using namespace std::chrono_literals;

// What the kit is made of is tested on a whole panel, in tests/scenes/kit.
namespace {

using testing::ElementsAre;
using Testing::Near;
using Testing::Recorder;

// GoogleTest builds a new fixture for each test, so nodes and widgets from one test don't reach
// the next.
struct WidgetsTest : Testing::ApplicationTest {
    Node& AddNode(Vec2 size = {100, 100}) { return Ui::AddRect(root, "Node", {.size = size}); }
    Ui::Image& AddImage(float alpha = 1) { return AddNode().Add<Ui::Image>({.color = Colors::White.WithAlpha(alpha)}); }
    /// As the controller mapping does it.
    void Click(Views::InteractiveUIBaseObject& widget) {
        // One click reaches the widget twice, through its own handler and as a submit on its node,
        // which may also carry an engine control. The 0.6 seconds afterwards let animations
        // started by the click play on.
        widget.OnClick();
        Ui::Submit(widget.GetNode());
        RunFor(0.6s);
    }

    Node& root = NewNode("Root");
    Ui::PointerEventData pointer;
};

TEST_F(WidgetsTest, AStepGoesTowardsTheHeldPointInEveryDirection) {
    using enum Ui::SliderDirection;
    // The turned root makes world axes differ from the slider's own, so a widget comparing raw
    // world coordinates would step the wrong way.
    root.SetEulerAngles({0, 180, 90});
    for (const auto direction : {LeftToRight, RightToLeft, BottomToTop, TopToBottom}) {
        Node& node = AddNode();
        const auto handle = Ui::AddRect(node, "Handle").Get<Ui::RectTransform>();
        auto& slider = node.Add<Ui::Slider>({.handle = handle, .direction = direction, .value = 0.5f});
        auto& widget = node.Add<Views::UI::InteractiveSlider>({});
        // The point is given in the node's local space and converted to world space, which is what
        // OnHold receives.
        const Vec3 point = node.TransformPoint({21, 21, 0});
        for (int step = 0; step < 10; ++step) widget.OnHold(point);
        // Ten holds move the value by 0.2 in total, 0.02 a hold on average: from 0.5 up to 0.7, or
        // down to 0.3 for the two reversed directions.
        EXPECT_NEAR(slider.Value(), direction == LeftToRight || direction == BottomToTop ? 0.7f : 0.3f, 1e-4f);
    }
}

TEST_F(WidgetsTest, ADialTakesItsValueFromTheAngle) {
    auto& knob = root.AddChild("Knob").Add<MeshRenderer>(Primitives::Box(Vec3(1)), Material::Unlit(Colors::White));
    auto& dial = root.Add<Views::UI::InteractiveCircleSlider>({.rotateObject = knob});
    const Recorder<float> values(dial.OnValueChangedAsObservable());
    for (const Vec3 point : {Direction::Right, Direction::Down, Direction::Up}) dial.OnHold(point);
    // Three holds give four values because the observable delivers the current 0 on subscription.
    // Right then gives 0.5, down 0.75 and up 0.25, so the value grows clockwise.
    EXPECT_THAT(values.values, testing::Pointwise(testing::FloatEq(), {0.f, 0.5f, 0.75f, 0.25f}));
    // The last value, 0.25, is a quarter turn of 90 degrees clockwise, which reads as 270 about z.
    EXPECT_THAT(knob.GetNode().LocalEulerAngles(), Near(Vec3(0, 0, 270), 0.01f));
}

TEST_F(WidgetsTest, ATextFieldScrollsGlidesOnAndStopsGrowing) {
    Node& viewport = AddNode();
    auto& text = Ui::AddRect(viewport, "Text").Add<Ui::Text>();
    auto& view = viewport.Add<Ui::ScrollView>({.content = text.GetRectTransform()});
    auto& field = viewport.Add<Views::UI::InteractiveTextField>({.scrollRect = view});
    field.SetContent(std::string(3000, 'x'));
    field.AppendContent("kept");
    field.AppendContent("dropped");
    // Appending puts a line break before the new text. Once "kept" has been added to the 3000
    // characters, the field takes no more, so "dropped" leaves the text unchanged.
    EXPECT_THAT(text.GetText(), testing::EndsWith("x\nkept"));

    field.OnScrollStarted();
    field.OnScroll({0, -1});
    EXPECT_NEAR(view.VerticalPosition(), 0.99f, 1e-4f);
    // Ending the scroll lets it glide on: the position must fall from 0.99 to below 0.989 without
    // further input, and the text must be fully opaque afterwards.
    field.OnScrollCompleted();
    RunFor(1s);
    EXPECT_LT(view.VerticalPosition(), 0.989f);
    EXPECT_EQ(text.Alpha(), 1);
}

TEST_F(WidgetsTest, ALongAnswerScrollsUnderThePointerAndSnapsBack) {
    Node& node = AddNode();
    auto& text = Ui::AddRect(node, "Text").Add<Ui::Text>({.text = "Musculus sternocleidomastoideus"});
    auto& view = node.Add<Ui::ScrollView>({.content = text.GetRectTransform(), .horizontal = true, .vertical = false});
    auto& button = node.Add<UI::InteractiveButtonAutoScroll>({.button = {.text = text}, .scrollRect = view});
    RunFrames();
    button.OnGazeOn();
    // The scroll from start to end must be finished within 10.1 seconds of gaze; looking away
    // brings it back to 0 within the next RunFrames.
    RunFor(10.1s);
    EXPECT_FLOAT_EQ(view.HorizontalPosition(), 1);
    button.OnGazeOff();
    RunFrames();
    EXPECT_EQ(view.HorizontalPosition(), 0);
}

TEST_F(WidgetsTest, AResultShrinksAndATouchClicksItTwice) {
    auto& result = root.SetLocalScale(2).Add<Views::InteractiveResultButton>(root);
    const Recorder clicks(result.OnClickAsObservable());
    result.OnGazeOn();
    RunFor(0.3s);
    // The shrink is relative to the scale the node already had: 2 times 0.7 gives 1.4, not 0.7.
    EXPECT_THAT(root.LocalScale(), Near(Vec3(1.4f)));
    result.OnTouchOn();
    result.OnTouchOff();
    // A touch counts once when it begins and once when it ends, so one on and off pair gives two
    // clicks.
    EXPECT_EQ(clicks.values.size(), 2u);
}

TEST_F(WidgetsTest, AnIconIgnoresASecondFlightOut) {
    auto& icon = root.Add<Views::UI::InteractiveMenuIcon>();
    RunFrames();
    icon.GoToPosition(0, 2, 1s);
    // Called while the first flight is still under way, this one must be dropped; otherwise the
    // icon would end at x = 5 instead of 2.
    icon.GoToPosition(3, 5, 1s);
    RunFor(1.1s);
    EXPECT_THAT(root.LocalPosition(), Near(Vec3(2, 0, 0)));
    EXPECT_EQ(root.LocalScale(), Vec3(1));
    icon.GoToInitialPosition(1s);
    RunFor(1.1s);
    EXPECT_EQ(root.LocalScale(), Vec3(0));
}

TEST_F(WidgetsTest, AValueGroupKeepsItsToggleOnOrReportsZero) {
    // Low has the value 0 and gets no toggle of its own, so it is what the group reports when no
    // toggle is on.
    enum class Quality { Low, Medium, High };
    auto &medium = AddNode().Add<Views::UI::InteractiveMenuToggle>({}),
         &high = AddNode().Add<Views::UI::InteractiveMenuToggle>({});
    using Adapter = VR::Views::UI::InteractiveMenuToggleToggle;
    UI::Utilities::ValueToggleGroup<Quality> group(
        {{Quality::Medium, std::make_shared<Adapter>(medium)}, {Quality::High, std::make_shared<Adapter>(high)}});
    // The handler writes each reported value back into the group. Using the silent setter keeps
    // that from raising another event and looping.
    const Recorder values(group.ValueChanged().Do([&](Quality value) { group.SetValueWithoutNotify(value); }));
    const auto click = [&] {
        RunFor(0.5s);
        high.OnClick();
    };
    group.SetValueWithoutNotify(Quality::Medium);

    // The first click reports High. The second finds High already on and may not switch it off, so
    // nothing is reported. Once switching off is allowed, the third turns it off and reports Low.
    click();
    click();
    EXPECT_TRUE(high.IsOn() && !medium.IsOn());
    group.SetAllowSwitchOff(true);
    click();
    EXPECT_THAT(values.values, ElementsAre(Quality::High, Quality::Low));
}

TEST_F(WidgetsTest, AGazeButtonFlashesItsOutlineAndActsOncePerClick) {
    Ui::Image& outline = AddImage(0);
    const Recorder clicks(root.Add<Ui::Button>().Clicked());
    auto& button = root.Add<UI::InteractiveUIButton>({.base = {.gazeOutline = outline}});
    // With no gaze or click, the outline is at half opacity after 1.9 seconds and gone again 0.7
    // seconds later.
    RunFor(1.9s);
    EXPECT_EQ(outline.Alpha(), 0.5f);
    RunFor(0.7s);
    EXPECT_EQ(outline.Alpha(), 0);
    Click(button);
    // Click both calls the widget and submits to the node, yet the engine button must fire only
    // once.
    EXPECT_EQ(clicks.values.size(), 1u);
    EXPECT_EQ(outline.GetNode().LocalScale(), Vec3(1));
}

TEST_F(WidgetsTest, AGazeTogglesOutlineFollowsTheEngineToggle) {
    auto& group = root.Add<Ui::ToggleGroup>();
    const auto add = [&](Ui::Image& outline) -> auto& {
        Node& node = AddNode();
        node.Add<Ui::Toggle>({.group = group});
        return node.Add<UI::InteractiveUIToggle>({.base = {.gazeOutline = outline}});
    };
    Ui::Image& outline = AddImage(0);
    auto &first = add(outline), &second = add(AddImage(0));
    RunFrames();

    Click(first);
    // Clicking the toggle that is already on leaves it on, and its outline must then stay opaque
    // after the gaze has come and gone.
    Click(first);
    first.OnGazeOn();
    first.OnGazeOff();
    RunFor(0.6s);
    EXPECT_TRUE(first.Toggle().IsOn());
    EXPECT_EQ(outline.Alpha(), 1);
    // Turning on the second toggle makes the shared group turn off the first, whose outline must
    // follow although the first widget got no input.
    Click(second);
    EXPECT_FALSE(first.Toggle().IsOn());
    EXPECT_EQ(outline.Alpha(), 0);
}

TEST_F(WidgetsTest, SelectingAGazeFieldEndsTheEditOfTheOneBefore) {
    auto& group = root.Add<Tools::InteractiveObjects::ToggleGroupElements>();
    const auto add = [&]() -> auto& {
        Node& node = AddNode();
        auto& field = node.Add<Ui::InputField>({.label = Ui::AddRect(node, "Label").Add<Ui::Text>()});
        return node.Add<UI::InteractiveInputField>(
            {.inputField = field, .highlight = AddImage(), .toggleGroup = group});
    };
    auto &first = add(), &second = add();
    const Recorder firstEnds(first.InputField().EndEdit()), secondEnds(second.InputField().EndEdit());
    RunFrames();
    first.InputField().SetText("Ada");
    Click(first);
    Click(second);
    // Selecting the second field ends the first one's edit with the text it holds, while the
    // second is still being edited and reports no end.
    EXPECT_THAT(firstEnds.values, ElementsAre("Ada"));
    EXPECT_TRUE(secondEnds.values.empty());
}

TEST_F(WidgetsTest, StateSpritesFadeInCrossAndOut) {
    auto& button = root.Add<Ui::Button>();
    Ui::Image &one = AddImage(0), &two = AddImage(0);
    root.Add<UI::AnimatedSpriteSwap>({button, AddImage(), one, two, Icon("home"), Icon("star"), Icon("check")});
    // Waits out the fade, then returns the icon of the opaque image. When the two alphas don't add
    // up to 1, as when both are hidden, it returns an empty glyph.
    const auto shown = [&] {
        RunFor(0.2s);
        return one.Alpha() + two.Alpha() != 1 ? Glyph() : (one.Alpha() == 1 ? one : two).GetSprite().icon;
    };
    button.OnPointerEnter(pointer);
    EXPECT_EQ(shown(), Icon("star"));
    button.OnPointerDown(pointer);
    EXPECT_EQ(shown(), Icon("check"));
    button.OnPointerUp(pointer);
    button.OnPointerExit(pointer);
    EXPECT_EQ(shown(), Glyph());
}

TEST_F(WidgetsTest, ACustomGroupTurnsTheOthersOffSilently) {
    auto& group = root.Add<Ui::ToggleGroup>();
    auto& first = AddNode().Add<Ui::Toggle>({.group = group, .isOn = true});
    auto& second = AddNode().Add<Ui::Toggle>({.group = group});
    auto& text = AddNode().Add<Ui::Text>();
    root.Add<UI::InteractiveToggle2D>(
        {.toggle = first, .text = text, .textOn = "on", .textOff = "off", .useCustomToggleGroup = true});
    root.Add<UI::InteractiveToggle2D>({.toggle = second, .useCustomToggleGroup = true});
    // Recorded on the first toggle, which gets turned off by the second: its label must change to
    // "off" while its own change event stays quiet.
    const Recorder changes(first.ValueChanged());
    RunFrames();
    EXPECT_EQ(text.GetText(), "on");
    second.SetIsOn(true);
    RunFrames(2);
    EXPECT_EQ(text.GetText(), "off");
    EXPECT_TRUE(changes.values.empty());
}

TEST_F(WidgetsTest, OnlyAHeldPressIsALongClick) {
    auto& button = root.Add<LongClickButton>({});
    const Recorder longClicks(button.OnLongClick());
    // Two presses of 0.3 seconds and one of a full second must give a single long click, so short
    // presses don't add up to one.
    for (const Seconds held : {0.3s, 0.3s, 1.0s}) {
        button.OnPointerDown(pointer);
        RunFor(held);
        button.OnPointerUp(pointer);
    }
    EXPECT_EQ(longClicks.values.size(), 1u);
}

TEST_F(WidgetsTest, TheLimiterPullsTheOtherHandleAlong) {
    auto& slider = AddNode().Add<Ui::RangeSlider>({.limits = {0, 100}, .values = {0, 10}});
    const UI::Utilities::RangeSliderLimiter limiter(slider, 10);
    // Each row starts from the previous result, with a span limit of 10. High moving by 4 to 14
    // pulls low up to 4. Moving by only 1 to 15 shares the excess, giving 4.5 and 14.5. 8 to 12
    // fits and stays. Low dropping to 1 pulls high down to 11.
    const std::pair<Ui::ValueRange, Ui::ValueRange> moves[] = {
        {{0, 14}, {4, 14}}, {{4, 15}, {4.5f, 14.5f}}, {{8, 12}, {8, 12}}, {{1, 12}, {1, 11}}};
    for (const auto& [dragged, limited] : moves) {
        slider.SetValues(dragged);
        EXPECT_EQ(slider.Values(), limited) << dragged.low << " to " << dragged.high;
    }
}

TEST_F(WidgetsTest, TheBareTextBoxAppliesAFramesTypingInOrder) {
    auto& text = AddNode().Add<Ui::Text>();
    root.Add<KeyBoard>({text, AddNode().Add<Ui::Text>()});
    // All the input is queued before a frame runs. Backspace must remove the whole "ž", which
    // takes two bytes in UTF-8, before "c" is added.
    Service<Input>().Type("až");
    Service<Input>().Press(KeyCode::Backspace);
    Service<Input>().Type("c");
    RunFrames(2);
    EXPECT_EQ(text.GetText(), "ac");
}

TEST_F(WidgetsTest, ThingsSpinFollowAndSlide) {
    auto& spin = root.Add<RotateObject>({.speed = 90});
    // Slowing evenly from 90 degrees a second to 0 over 2 seconds averages 45, so the object turns
    // about 90 degrees in all.
    spin.ChangeSpeed(0, 2s, Ease::Linear);
    Node& follower = NewNode("Follower").SetPosition({5, 0, 0});
    follower.Add<FollowCamera>({.transformToFollow = root, .speed = 50});
    Node& sheet = NewNode("Sheet");
    auto& slide = sheet.Add<UiAnimationHandler>({sheet, NewNode("Off").SetPosition({0, -4, 0}), NewNode("On")});
    // Adding the handler puts the element at its off position at once, before any frame has run.
    EXPECT_EQ(sheet.Position().y, -4);
    slide.SetElementVisibility(false);
    // Hiding and showing in the same frame must end with the last request, the on position at y =
    // 0.
    slide.SetElementVisibility(true);

    // A slide within a panel that moves meanwhile goes along with it, to the anchor's place in the panel.
    Node& panel = NewNode("Panel");
    Node& key = panel.AddChild("Key");
    auto& rise = key.Add<UiAnimationHandler>({.uiElement = key,
                                              .offPosition = panel.AddChild("Key off").SetLocalPosition({0, -2, 0}),
                                              .onPosition = panel.AddChild("Key on")});
    rise.SetElementVisibility(true);
    // The panel moves while the key is still sliding. The on anchor sits at the panel's origin, so
    // the key must end at the panel's final place, y = 3, not at the anchor's earlier world
    // position.
    TweenPosition(panel, {0, 3, 0}, 0.5s);

    RunFor(3s);
    EXPECT_THAT(key.Position(), Near(Vec3(0, 3, 0)));
    EXPECT_NEAR(root.EulerAngles().y, 90, 2);
    EXPECT_THAT(follower.Position(), Near(Vec3()));
    EXPECT_LT(Angle(follower.Rotation(), root.Rotation()), 0.1f);
    EXPECT_EQ(sheet.Position().y, 0);
}

} // namespace
