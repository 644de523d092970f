/*
 * Runs small visual and diagnostic components inside a test world and checks what they leave on
 * materials, files and texts. A test builds nodes, adds the component, and lets simulated time
 * pass with RunFrames or RunFor before reading the result. The materials test needs no frames, as
 * it calls the provider directly. The capture test reads its picture back from disk, so it covers
 * the file name and the pixels together.
 */
#include "engine/assets/png.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/graphics/text.h"
#include "foundation/diagnostics/capture_screen_shot.h"
#include "foundation/diagnostics/console_log.h"
#include "foundation/diagnostics/digital_clock.h"
#include "foundation/diagnostics/gui_label_from_text.h"
#include "foundation/diagnostics/screenshot_taker.h"
#include "foundation/diagnostics/text_fps_counter.h"
#include "foundation/faders/triggerable_fader.h"
#include "foundation/visual/material_provider.h"
#include "foundation/visual/standard_shader_utils.h"
#include "foundation/visual/texture_offset.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

using Visuals = WorldTest;

TEST_F(Visuals, MaterialsAreMadeOncePerIdAndTransparentByName) {
    Utilities::MaterialProvider materials;
    const auto red = Material::Lit(Colors::Red);
    EXPECT_FALSE(materials.GetMaterial("Bone"));
    // Both ids are given the same source material. The provider makes a separate one for each, and
    // the word in the second id moves it to the transparent queue whatever the case of the rest.
    const auto bone = materials.GetMaterial("Bone", red), glass = materials.GetMaterial("bone_TRANSPARENT", red);
    EXPECT_NE(bone, red);
    // A known id wins over the source passed with it: the blue material is ignored and the first
    // one comes back.
    EXPECT_EQ(materials.GetMaterial("Bone", Material::Lit(Colors::Blue)), bone);
    EXPECT_EQ(bone->RenderQueue(), RenderQueue::Geometry);
    EXPECT_EQ(glass->RenderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(glass->Color(), Colors::Red);
    materials.DestroyMaterial("Bone");
    // Destroying forgets the id, so the same request now makes a new material.
    EXPECT_NE(materials.GetMaterial("Bone", red), bone);
}

TEST_F(Visuals, SceneryFadesFromTheFirstTimeThatTheHeadEntersIt) {
    const auto paint = Material::Lit(Colors::White);
    SetBlendMode(*paint, Utilities::StandardShaderUtils::BlendMode::Fade);
    Node& wall = NewNode("Wall");
    auto& renderer = wall.Add<MeshRenderer>(Primitives::Box(Vec3(1)), paint);
    wall.Add<BoxCollider>({.trigger = true});
    wall.Add<Utils::TriggerableFader>({.renderers = {renderer}});
    const auto look = [&] {
        // The material is fetched anew at each look, so the reading stays right even if the
        // renderer's material is replaced. (1, 1) means opaque and writing depth, (0, 0) invisible
        // and not writing it.
        return Vec2(renderer.SharedMaterial()->Color().a, renderer.SharedMaterial()->GetFloat("_ZWrite"));
    };

    Node& head = NewNode("Head");
    head.Add<SphereCollider>({.radius = 0.1f});
    head.Add<Utils::TriggerableEventSender>();
    RunFor(0.5s);
    EXPECT_EQ(look(), Vec2(1, 1)) << "It is no camera yet";
    // The head already stands inside the wall when it becomes a camera. The fade has to start
    // without a second entry.
    head.Add<Camera>();
    RunFor(0.5s);
    EXPECT_EQ(look(), Vec2(0, 0));
    // At x = 5 the sphere of radius 0.1 is well clear of the wall, which must bring back both
    // alpha and depth writing.
    head.SetPosition({5, 0, 0});
    RunFor(0.5s);
    EXPECT_EQ(look(), Vec2(1, 1));
}

TEST_F(Visuals, ACaptureNeverOverwritesAnEarlierOne) {
    Node& node = NewNode("Head");
    node.Add<Camera>({.background = Colors::Red});
    const auto& capture = node.Add<Utils::CaptureScreenShot>(glm::ivec2(32, 16));
    const Path first = capture.TakeShot();
    // Two shots in a row can fall within the same second, so the time in the name is not enough to
    // keep them apart.
    EXPECT_NE(capture.TakeShot(), first);
    EXPECT_THAT(first.string(), testing::ContainsRegex("/data/screen_32x16_[-0-9]{10}_[-0-9]{8}\\.png$"));
    // (31, 15) is the last pixel of a 32 by 16 picture, so the background must reach the far
    // corner.
    EXPECT_EQ(ReadPng(first).At(31, 15), (Color32{255, 0, 0}));

    Service<Graphics>().SetScreenSize({16, 12});
    const auto& store = node.Add<ScreenshotTaker>();
    const Path one = store.TakeScreenshot(), two = store.TakeScreenshot();
    // With the first of two files gone, the next is still number 3. A number taken from the count
    // of files left would fall back to 2, which is in use.
    remove(one);
    EXPECT_EQ(store.TakeScreenshot(), two.parent_path() / "iPad129_3.png");
}

TEST_F(Visuals, TheCounterTheConsoleTheClockAndTheLabelFillTheirTexts) {
    auto &rate = NewNode("Rate").Add<Ui::Text>(), &console = NewNode("Console").Add<Ui::Text>();
    rate.GetNode().Add<TextFPSCounter>();
    console.GetNode().Add<ConsoleLog>();
    auto& clock = NewNode("Clock").Add<Ui::Text>();
    clock.GetNode().Add<Utilities::DigitalClock>();
    ReplaceFile(dataFolder / "keys.txt", "Esc: menu");
    Node& label = NewNode("Label");
    label.Add<GUILabelFromText>({.textFile = dataFolder / "keys.txt"});
    // A frame passes before the message is logged, so the console is already running when it
    // arrives.
    RunFrames();
    Log::Info("Hello");
    RunFor(1.1s);

    // Frames of 0.02 s make 1 / 0.02 = 50 a second.
    EXPECT_EQ(rate.GetText(), "50.00 FPS");
    EXPECT_EQ(rate.GetColor(), Colors::Yellow);
    EXPECT_EQ(console.GetText(), "\n Hello");
    // The time of day differs from run to run, so just its shape can be checked.
    EXPECT_THAT(clock.GetText(), testing::MatchesRegex("[0-2][0-9]:[0-5][0-9]"));
    Ui::Text& keys = *label.GetInChildren<Ui::Text>();
    EXPECT_EQ(keys.GetText(), "Esc: menu");
    EXPECT_THAT(keys.GetRectTransform().Size(), Near(keys.PreferredSize({}), 0.01f));
}

TEST_F(Visuals, AnAtlasTileSurvivesATintAndAMissingTileAndNeedsNoMaterial) {
    const auto atlas = Material::Unlit(Colors::White);
    Node& icon = NewNode("Icon");
    auto& renderer = icon.Add<MeshRenderer>(Primitives::Box(Vec3(1)), atlas);
    auto& tiles = icon.Add<Utils::TextureOffset>({.iconA = ImageTile{{0.5f, 0.25f}, {0, 0.75f}}});
    tiles.SetColor(Colors::Red);
    tiles.ChangeTexture(true);
    // The tile's first pair lands in x and y and its second in z and w, and the tint leaves them
    // alone.
    EXPECT_EQ(renderer.Properties().GetVector("_Offset"), Vec4(0.5f, 0.25f, 0, 0.75f));
    // The renderer still shares the atlas, and the atlas is still white, so other users of the
    // material see no change.
    EXPECT_EQ(renderer.SharedMaterial(), atlas);
    EXPECT_EQ(atlas->Color(), Colors::White);
}

} // namespace
} // namespace Testing
