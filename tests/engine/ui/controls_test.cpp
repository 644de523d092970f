/*
 * Drives the controls as a player would, by pointer events and keys, and checks the values and
 * notifications that result. A helper casts the event ray at a point, keeps the hit node and sends
 * the handlers their events through its hierarchy, so hit testing, covering and locking take part
 * in each click and drag. The one pointer record is shared by all helpers and keeps its last
 * position between them.
 */
#include "engine/devices/input.h"
#include "engine/ui/ui.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Engine::Ui {
namespace {

using testing::ElementsAre;
using Testing::Recorder;

/// A screen canvas on which a unit is a pixel.
struct ControlsTest : Testing::WorldTest {
    // The root is declared further down but is initialised before this body runs.
    ControlsTest() { root.Add<Canvas>({.screenSpace = true}); }

    Node& AddBox(Vec2 corner, Vec2 size) {
        Node& node = AddRect(root, "Box", Placement::At(Align::BottomLeft, size, corner));
        // Without being a raycast target the box would be missed by the ray and get no events.
        node.Add<Image>({.raycastTarget = true});
        return node;
    }
    Ref<Node> PointAt(Vec2 position) {
        pointer.position = position;
        std::vector<RaycastResult> results;
        EventSystem::Current().RaycastAll(pointer, results);
        // The front result is the topmost hit; a miss gives a null reference.
        return results.empty() ? nullptr : results.front().node;
    }
    void Click(Vec2 position) { ExecuteHierarchy(PointAt(position), &IPointerClickHandler::OnPointerClick, pointer); }
    void Drag(Vec2 from, Vec2 to) {
        // The node is looked up once, at the start: a drag keeps talking to it even when the
        // pointer ends far outside.
        const Ref<Node> node = PointAt(from);
        ExecuteHierarchy(node, &IPointerDownHandler::OnPointerDown, pointer);
        ExecuteHierarchy(node, &IBeginDragHandler::OnBeginDrag, pointer);
        pointer.position = to;
        ExecuteHierarchy(node, &IDragHandler::OnDrag, pointer);
        ExecuteHierarchy(node, &IEndDragHandler::OnEndDrag, pointer);
    }
    static RectTransform& AddPart(Node& parent, Placement placement = {}) {
        return *AddRect(parent, "Part", placement).Get<RectTransform>();
    }

    Node& root = NewNode("Screen");
    PointerEventData pointer;
};

TEST_F(ControlsTest, AClickOnAChildReachesTheButtonOnceUnlessCoveredOrLocked) {
    Node& node = AddBox({100, 100}, {100, 40});
    AddRect(node, "Icon", {.size = {20, 20}}).Add<Image>({.raycastTarget = true});
    const Recorder clicks(node.Add<Button>().Clicked());

    // The ray hits the icon in the middle, and the click climbs to the button.
    Click({150, 120});
    // A second activation in the same frame is not counted.
    Submit(node);
    EXPECT_EQ(clicks.values.size(), 1u);

    // A new frame, so that the clicks below are not refused merely for following the first one.
    RunFrames();
    // Added later and therefore on top, this box swallows the click although it has no handler for
    // it.
    auto& cover = AddBox({0, 0}, {300, 300}).Add<CanvasGroup>();
    Click({150, 120});
    cover.SetBlocksRaycasts(false);
    // With the cover open to rays, it is now the locked group above the button that stops the
    // click.
    auto& lock = root.Add<CanvasGroup>({.interactable = false});
    Click({150, 120});
    EXPECT_EQ(clicks.values.size(), 1u);

    lock.SetInteractable(true);
    Click({150, 120});
    EXPECT_EQ(clicks.values.size(), 2u);
}

TEST_F(ControlsTest, AGroupKeepsExactlyOneToggleOn) {
    auto& group = root.Add<ToggleGroup>();
    auto& first = AddBox({0, 0}, {50, 50}).Add<Toggle>({.group = group, .isOn = true});
    auto& second = AddBox({100, 0}, {50, 50}).Add<Toggle>({.group = group});
    const Recorder changes(first.ValueChanged());

    Click({125, 25});
    RunFrames();
    // Clicking the toggle that is on must not switch it off, or the group would have none.
    Click({125, 25});
    EXPECT_TRUE(second.IsOn());
    // The group still switches the other toggle off, but this change goes unannounced: the
    // recorder has only the earlier false.
    first.SetIsOn(true, Notify::No);
    EXPECT_FALSE(second.IsOn());
    EXPECT_THAT(changes.values, ElementsAre(false));
}

TEST_F(ControlsTest, SlidersFollowADragAndStopAtTheirLimits) {
    Node& upright = AddBox({0, 100}, {20, 200});
    auto& slider =
        upright.Add<Slider>({.handle = AddPart(upright), .direction = SliderDirection::TopToBottom, .maxValue = 10});
    // The box reaches from y 100 to 300 and counts from the top: (300 - 250) / 200 of 10 is 2.5.
    // The x far outside does not matter.
    Drag({10, 290}, {500, 250});
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    EXPECT_THAT(slider.HandleRect()->WorldCenter(), Testing::Near(Vec3(10, 250, 0), 0.01f));

    Node& level = AddBox({100, 0}, {100, 20});
    auto& range = level.Add<RangeSlider>({.limits = {0, 100}, .values = {20, 60}, .wholeNumbers = true});
    // One pixel is one value here, from x 100. The press at 55 takes the nearer handle, 60, and
    // the drag stops at the limit of 100.
    Drag({155, 10}, {900, 10});
    EXPECT_EQ(range.Values(), (ValueRange{20, 100}));
    // The lower handle can go no further than the upper one.
    Drag({125, 10}, {900, 10});
    EXPECT_EQ(range.Values(), (ValueRange{100, 100}));
    // Both handles sit at 100; pulling downwards must move the lower one, or they would be stuck
    // together.
    Drag({199, 10}, {150, 10});
    EXPECT_EQ(range.Values(), (ValueRange{50, 100})) << "handles at the end come apart again";
}

TEST_F(ControlsTest, AScrollViewMovesByDragWheelGlideAndBar) {
    Node& viewport = AddBox({0, 0}, {100, 100});
    RectTransform& content = AddPart(viewport);
    content.GetNode().Add<LinearLayout>({.vertical = true});
    RectTransform& entry = AddPart(content.GetNode(), {.size = {0, 500}});
    Node& barNode = AddBox({100, 0}, {10, 100});
    auto& bar = barNode.Add<ScrollBar>({.handle = AddPart(barNode), .direction = SliderDirection::BottomToTop});
    auto& view = viewport.Add<ScrollView>({.content = content, .verticalBar = bar});

    // Content of 500 in a view of 100 leaves 400 to scroll. The drag covers 60 and the wheel 40
    // more, so 100 of 400 are gone and the position is 0.75.
    Drag({50, 10}, {50, 70});
    pointer.scrollDelta = {0, -1};
    Execute(viewport, &IScrollHandler::OnScroll, pointer);
    RunFrames();
    EXPECT_FLOAT_EQ(view.VerticalPosition(), 0.75f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.75f);

    // The glide adds about 49 to the 100 already scrolled, then dies out.
    view.SetVelocity({0, 100});
    RunFor(4s);
    EXPECT_NEAR(content.AnchoredPosition().y, 149, 2);
    // Dragging the bar beyond its end stops exactly at the bottom.
    Drag({105, 50}, {105, -50});
    EXPECT_EQ(view.VerticalPosition(), 0);

    // Content shorter than the view has nothing to scroll: it returns to the top and the bar
    // hides.
    entry.SetSize({0, 50});
    RunFrames();
    EXPECT_EQ(content.AnchoredPosition().y, 0);
    EXPECT_FALSE(barNode.IsActiveSelf());
}

TEST_F(ControlsTest, AFieldHasTheKeyboardOnlyWhileItIsEdited) {
    Node& node = AddBox({0, 0}, {200, 40});
    auto& field = node.Add<InputField>({.label = AddRect(node, "Label").Add<Text>(), .characterLimit = 6});
    const Recorder ends(field.EndEdit());
    Input& input = Service<Input>();
    const auto tap = [&](KeyCode key) {
        input.Press(key);
        input.Release(key);
        RunFrames(3);
    };

    // A drag that goes nowhere is enough to start editing.
    Drag({10, 10}, {10, 10});
    input.Type("kůň");
    tap(KeyCode::LeftArrow);
    // With the caret before ň this removes ů, leaving "kň".
    tap(KeyCode::Backspace);
    // Four of these letters fit under the limit of six, so y and z are lost; the tag counts as
    // plain letters.
    input.Type("<b>xyz");
    RunFrames();
    EXPECT_TRUE(input.IsCapturingText());
    tap(KeyCode::Return);
    EXPECT_THAT(ends.values, ElementsAre("k<b>xň"));
    EXPECT_FALSE(input.IsCapturingText());

    // Each way of leaving must release the keyboard. Deactivating the node comes last because
    // every round begins by activating the field again.
    const std::function<void()> interruptions[] = {
        [&] { tap(KeyCode::Escape); }, [&] { EventSystem::Current().SetSelected({}); }, [&] { node.SetActive(false); }};
    for (const auto& interrupt : interruptions) {
        field.Activate();
        ASSERT_TRUE(input.IsCapturingText());
        interrupt();
        RunFrames();
        EXPECT_FALSE(input.IsCapturingText());
    }
}

TEST_F(ControlsTest, ANumberFieldTakesOnlyANumber) {
    Node& node = AddBox({0, 0}, {200, 40});
    auto& field = node.Add<InputField>(
        {.label = AddRect(node, "Label").Add<Text>(), .contentType = InputField::ContentType::DecimalNumber});
    // Dropped are the a, the minus that is not in front, the second point and the line break.
    field.SetText("-1a2.5-.0\n");
    EXPECT_EQ(field.GetText(), "-12.50");
}

} // namespace
} // namespace Engine::Ui
