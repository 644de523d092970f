/*
 * Draws canvases into small pictures and compares single pixels, so that layout, clipping, draw
 * order and text rendering are tested together as the player would see them. The fixture hangs a
 * canvas in front of the camera; a test adds graphics to it, draws, and then samples the last
 * picture in canvas coordinates. Some tests also ask the event system, the physics or the canvas's
 * own counters, which have to agree with what is visible.
 */
#include "engine/physics/physics.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "support/picture_test.h"

using namespace Engine;

namespace Engine::Ui {
namespace {

using Testing::LooksLike;
using Testing::Picture;

/// A canvas of 200 by 200 units that exactly fills the view, so that in a picture of 200 pixels a unit is a pixel.
struct CanvasTest : Testing::PictureTest {
    Image& AddImage(Node& parent, Vec2 position, Vec2 size, Image::Setup setup) {
        return AddRect(parent, "Image", {.size = size, .position = position}).Add<Image>(std::move(setup));
    }
    // Takes canvas coordinates with the origin in the middle and y upwards: (-100, -100) is pixel
    // (0, 0), and 99 is the last valid value on either axis.
    Color32 At(int x, int y) { return picture.At(x + 100, y + 100); }
    void Draw() {
        // The frame comes first so that changes made since the last one reach the canvas before
        // the picture is taken.
        RunFrames();
        picture = Picture(200, 200);
    }

    // At a scale of 0.01 the 200 units are 2 world units, one unit away from the origin; rays cast
    // in world space must divide canvas coordinates by 100.
    Node& root = AddRect(NewNode("Holder").SetPosition({0, 0, 1}), "Canvas", {.size = {200, 200}}).SetLocalScale(0.01f);
    Canvas& canvas = root.Add<Canvas>();
    // Qualified because inside this namespace a bare Image is the UI component, not the pixel
    // buffer.
    Engine::Image picture;
};

TEST_F(CanvasTest, DrawsShapesFillsAndGroupsInTreeOrderWithOneCall) {
    AddImage(root, {-50, 50}, {80, 80}, {.color = Colors::Red, .radius = 30});
    AddImage(root, {-50, 50}, {40, 40}, {.color = Colors::Green, .border = 5}).GetNode().SetLocalPosition({0, 0, 1});
    // A quarter, clockwise from the top, fills just the upper right: (70, 70) is white and (30,
    // 70) stays empty.
    AddImage(root, {50, 50}, {80, 80}, {.fillMethod = FillMethod::Clockwise, .fillAmount = 0.25f});
    // Half filled from the left; the group's alpha turns white over black into grey.
    AddImage(root, {-50, -50}, {80, 80}, {.fillAmount = 0.5f}).GetNode().Add<CanvasGroup>({.alpha = 0.5f});
    AddImage(root, {50, -50}, {40, 40}, {.sprite = std::make_shared<Texture>(Engine::Image(1, 1, {0, 0, 255}))});
    AddRect(root, "Text", {.size = {80, 20}, .position = {0, -85}}).Add<Text>({.text = "a<b>b<sprite=search>"});
    Draw();

    EXPECT_THAT(At(-50, 50), LooksLike(Colors::Red));
    // The corner's circle is centred on (-60, 60) with radius 30, and this point is about 40 away
    // from it.
    EXPECT_THAT(At(-88, 88), LooksLike(Colors::Black)) << "the corner is round";
    EXPECT_THAT(At(-67, 50), LooksLike(Colors::Green)) << "a later sibling is on top, even from behind";
    EXPECT_THAT(At(70, 70), LooksLike(Colors::White));
    EXPECT_THAT(At(30, 70), LooksLike(Colors::Black));
    EXPECT_THAT(At(-70, -50), LooksLike(Colors::Grey));
    EXPECT_THAT(At(-30, -50), LooksLike(Colors::Black));
    EXPECT_THAT(At(50, -50), LooksLike(Colors::Blue));
    // The image with a texture of its own and the text with its icon share the one call too.
    EXPECT_EQ(graphics.Statistics().draws, 1u);
}

TEST_F(CanvasTest, AMaskClipsThePictureTheEventRayAndTheCollider) {
    // The window covers -50 to 50 and the image 10 to 90, so only 10 to 50 may be seen or hit.
    Node& window = AddRect(root, "Window", {.size = {100, 100}});
    window.Add<Mask>();
    Image& image = AddImage(window, {50, 0}, {80, 40}, {.color = Colors::Red, .raycastTarget = true});
    image.GetNode().Add<RectCollider>();
    // Makes a pointer pixel equal to a canvas unit, as the pointer position below assumes.
    graphics.SetScreenSize({200, 200});
    // Asks at one x of the middle row whether the event ray and then the physics ray hits
    // something.
    const auto reached = [&](float x) {
        std::vector<RaycastResult> results;
        PointerEventData pointer;
        pointer.position = {100 + x, 100};
        EventSystem::Current().RaycastAll(pointer, results);
        return std::pair(!results.empty(), Service<Physics>().Raycast({{x / 100, 0, 0}}).has_value());
    };
    Draw();
    EXPECT_THAT(At(49, 0), LooksLike(Colors::Red));
    EXPECT_THAT(At(50, 0), LooksLike(Colors::Black));
    EXPECT_EQ(reached(45), std::pair(true, true));
    EXPECT_EQ(reached(55), std::pair(false, false));

    // The image now spans 55 to 135, wholly outside the window, so even a point inside its own
    // rectangle must not react.
    image.GetRectTransform().SetAnchoredPosition({95, 0});
    Draw();
    EXPECT_THAT(At(60, 0), LooksLike(Colors::Black));
    EXPECT_EQ(reached(60), std::pair(false, false));

    // Only the mask changes here, to -80 to 80; the image's clipped picture and collider must
    // follow although the image itself was not touched.
    window.Get<RectTransform>()->SetSize({160, 100});
    Draw();
    EXPECT_THAT(At(60, 0), LooksLike(Colors::Red));
    EXPECT_EQ(reached(60), std::pair(true, true));
}

TEST_F(CanvasTest, RewritesOnlyWhatChanged) {
    Image& left = AddImage(root, {-50, 0}, {40, 40}, {});
    Image& right = AddImage(root, {50, 0}, {40, 40}, {});
    const auto written = [&](const std::function<void()>& change) {
        // Settles earlier changes first, so the difference counts only what the given change
        // causes.
        RunFrames();
        const std::size_t before = canvas.GraphicsWritten();
        change();
        Draw();
        return canvas.GraphicsWritten() - before;
    };
    // Moving the whole canvas changes no graphic's place within it, so nothing is rewritten.
    EXPECT_EQ(written([&] { root.Parent()->SetPosition({0, 0.01f, 1}); }), 0u);
    EXPECT_EQ(written([&] { left.SetColor(Colors::Red); }), 1u);
    EXPECT_EQ(written([&] { right.GetNode().SetLocalPosition({50, 60, 0}); }), 1u);
    EXPECT_THAT(At(-50, 0), LooksLike(Colors::Red));
    EXPECT_THAT(At(50, 60), LooksLike(Colors::White));

    left.GetNode().Destroy();
    right.SetEnabled(false);
    RunFrames();
    Draw();
    EXPECT_THAT(At(-50, 0), LooksLike(Colors::Black));
    EXPECT_THAT(At(50, 60), LooksLike(Colors::Black));
}

TEST_F(CanvasTest, AScreenCanvasKeepsToItsCornerAtAnySize) {
    Node& screen = NewNode("Screen");
    // A screen 200 pixels high shows 100 reference units, so the corner of 10 units is 20 pixels
    // wide and begins at 80 in sampling coordinates.
    screen.Add<Canvas>({.screenSpace = true, .referenceHeight = 100});
    AddRect(screen, "Corner", Placement::At(Align::TopRight, {10, 10})).Add<Image>({.color = Colors::Red});
    graphics.SetScreenSize({200, 200});
    Draw();
    EXPECT_THAT(At(81, 81), LooksLike(Colors::Red));
    EXPECT_THAT(At(78, 81), LooksLike(Colors::Black));
}

/// The brightness along one row of a picture.
std::vector<int> Row(const Engine::Image& picture, int y) {
    std::vector<int> row;
    for (int x = 0; x < picture.width; ++x) row.push_back(picture.At(x, y).r);
    return row;
}

TEST_F(CanvasTest, TextIsSharpUpCloseReadableFromAfarAndNotMirrored) {
    camera.SetFieldOfView(1.47f); // The middle 16 rows of a view of 60 degrees in 720.
    Node& sign = NewNode("Sign").SetLocalScale(0.001f);
    Text& text = AddWorldText(
        sign, {1400, 100},
        {.text = "Příliš žluťoučký kůň, Größe, ¿año?, ľalia", .style = {.size = 60, .align = Align::Center}});
    // Glyph 0 is the one a font shows for characters it lacks.
    for (const PlacedGlyph& placed : text.Layout().glyphs) EXPECT_NE(placed.glyph.index, 0u) << "a letter is missing";
    const auto strokesFrom = [&](float distance) {
        sign.SetPosition({0, 0, distance});
        RunFrames();
        const std::vector<int> row = Row(Picture(1280, 16), 7);
        int strokes = 0, blurred = 0;
        for (std::size_t x = 1; x < row.size(); ++x) {
            // A step from dark to bright starts a stroke; values between 25 and 230 count as blur.
            // The row 0, 100, 255, 0 has one stroke and one blurred pixel.
            strokes += row[x] > 128 && row[x - 1] <= 128;
            blurred += row[x] > 25 && row[x] < 230;
        }
        return std::pair(strokes, blurred);
    };

    const auto [nearStrokes, nearBlur] = strokesFrom(0.3f);
    EXPECT_GT(nearStrokes, 15);
    EXPECT_LT(nearBlur, nearStrokes * 3) << "an edge is at most a pixel and a half wide";
    EXPECT_GT(strokesFrom(3).first, 35) << "the strokes stay apart";

    text.SetText("L");
    camera.SetFieldOfView(60);
    sign.SetPosition({0, 0, 0.1f});
    RunFrames();
    const std::vector<int> stem = Row(Picture(), 36);
    // An L has its stem on the left; mirrored, its brightest column would come later in the row.
    EXPECT_LT(std::ranges::max_element(stem) - stem.begin(), 32);
}

} // namespace
} // namespace Engine::Ui
