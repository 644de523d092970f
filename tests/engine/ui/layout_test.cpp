/*
 * Places rectangles under a root of 400 by 200 and compares their edges with sums done by hand. No
 * test here runs a frame: a changed size, parent or text must show as soon as a rectangle or its
 * size is read, so the layout has to bring itself up to date on demand.
 */
#include "engine/ui/ui.h"
#include "support/world_test.h"

using namespace Engine;

namespace Engine::Ui {
namespace {

using Testing::Near;

struct LayoutTest : Testing::WorldTest {
    /// The node's rectangle in the root's space, as left, bottom, right and top.
    static Vec4 Edges(Node& node) {
        const Rect rect = node.Get<RectTransform>()->GetRect();
        return {Vec2(node.TransformPoint({rect.min, 0})), Vec2(node.TransformPoint({rect.max, 0}))};
    }

    // With the pivot at the lower left, the root's corner is its origin and edges count from
    // there.
    Node& root = AddRect(NewNode("Holder"), "Root", {.size = {400, 200}, .pivot = {0, 0}});
};

TEST_F(LayoutTest, AnchorsFollowTheParentEvenWhileInactive) {
    Node& filling = AddRect(root, "Filling", Placement::Fill({10, 20, 30, 40}));
    // The filling spans 10 to 380 and 40 to 170, as its margins are left, right, top and bottom.
    // Five in from its upper right corner gives 375 and 165.
    Node& corner = AddRect(filling, "Corner", Placement::At(Align::TopRight, {50, 20}, {-5, -5}));
    EXPECT_THAT(Edges(corner), Near(Vec4(325, 145, 375, 165)));

    root.SetActive(false).Get<RectTransform>()->SetSize({600, 300});
    EXPECT_THAT(Edges(filling), Near(Vec4(10, 40, 580, 270)));
    EXPECT_THAT(Edges(corner), Near(Vec4(525, 245, 575, 265)));
}

// A rectangle keeps the one above it until the tree changes: a change of its own must then reach the new one's layout.
TEST_F(LayoutTest, ARectangleAnswersToTheNearestAboveAsTheTreeChanges) {
    Node& between = root.AddChild("Between");
    Node& inner = AddRect(between, "Inner", Placement::Fill());
    inner.Get<RectTransform>()->UpdateLayout(); // It has looked past the node between for the root.

    // A rectangle now stands between the two, so the inner one must drop the root it had found and
    // fill this one.
    between.Add<RectTransform>(Placement::At(Align::BottomLeft, {100, 50}));
    EXPECT_THAT(Edges(inner), Near(Vec4(0, 0, 100, 50)));
    inner.Get<RectTransform>()->SetPlacement(Placement::Fill(10));
    EXPECT_THAT(Edges(inner), Near(Vec4(10, 10, 90, 40)));

    Node& other = AddRect(NewNode("Other"), "Other root", {.size = {60, 30}, .pivot = {0, 0}});
    // The placement is kept, so the margin of 10 now applies to 60 by 30.
    inner.SetParent(other, Keep::LocalPose);
    EXPECT_THAT(Edges(inner), Near(Vec4(10, 10, 50, 20)));
    inner.Get<RectTransform>()->SetPlacement(Placement::Fill(5));
    EXPECT_THAT(Edges(inner), Near(Vec4(5, 5, 55, 25)));
}

TEST_F(LayoutTest, ARowSharesItsSpareLengthAndClosesOverAHiddenMember) {
    root.Add<LinearLayout>({.spacing = 10, .padding = 5});
    Node& fixed = AddRect(root, "Fixed", {.size = {70, 50}});
    Node& one = AddRect(root, "One", {.flex = 1});
    Node& two = AddRect(root, "Two", {.flex = 2});
    EXPECT_THAT(Edges(fixed), Near(Vec4(5, 75, 75, 125)));
    // 400 less padding, two gaps and the fixed 70 leaves 300, shared as 100 and 200.
    EXPECT_THAT(Edges(two), Near(Vec4(195, 5, 395, 195)));

    two.SetLocalPosition(two.LocalPosition() + Vec3(0, 0, -6));
    one.SetActive(false);
    // One gap goes with the hidden member, so the last takes all 310.
    EXPECT_THAT(Edges(two), Near(Vec4(85, 5, 395, 195)));
    EXPECT_EQ(two.LocalPosition().z, -6) << "a raised key stays raised";
}

TEST_F(LayoutTest, AFittedColumnGrowsWithItsWrappedText) {
    Node& column = AddRect(root, "Column", {.size = {150, 0}, .fitHeight = true});
    column.Add<LinearLayout>({.vertical = true, .padding = 10});
    Text& text = AddRect(column, "Text").Add<Text>({.text = "one"});
    // What remains of the height without the padding above and below is one line.
    const float line = column.Get<RectTransform>()->Size().y - 20;

    text.SetText("sternum clavicle scapula");
    // The 130 units between the paddings hold one of these words per line, hence three lines.
    EXPECT_NEAR(column.Get<RectTransform>()->Size().y, 3 * line + 20, 0.01f);
    EXPECT_TRUE(text.Layout().fits);
}

TEST_F(LayoutTest, AGridFillsFromItsStartCorner) {
    root.Add<GridLayout>({.cellSize = {120, 50}, .spacing = {10, 10}, .align = Align::TopLeft});
    for (int i = 0; i < 4; ++i) AddRect(root, "Cell");
    // Three cells and two gaps take 380 of the 400, so the fourth cell starts a new row below.
    EXPECT_THAT(Edges(root.Child(2)), Near(Vec4(260, 150, 380, 200)));
    EXPECT_THAT(Edges(root.Child(3)), Near(Vec4(0, 90, 120, 140)));
}

} // namespace
} // namespace Engine::Ui
