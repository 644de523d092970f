/*
 * Draws small scenes and probes single pixels, which ties the renderer's output to the camera's
 * geometry. Tests place nodes in the fixture's world, call Picture() and compare colours at chosen
 * columns and rows, counted from the bottom left. The camera looks along +z from the origin with a
 * 90 degree field of view, so in a picture 64 wide a point at x and depth z lands in column 32 +
 * 32 * x / z. Later calls to Picture() see changes made to the same nodes, so the order of steps
 * within a test matters.
 */
#include "support/picture_test.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/geometry_renderer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite_renderer.h"

#include <glm/gtc/packing.hpp>

using namespace Engine;
using namespace std::chrono_literals;
using testing::Pair;

namespace Testing {
namespace {

MeshRenderer& AddQuad(Vec3 position, std::shared_ptr<Material> material, float size = 1) {
    return NewNode("Quad").SetPosition(position).Add<MeshRenderer>(Primitives::Quad(Vec2(size)), std::move(material));
}

/// Red at the bottom left, green to its right, blue above it.
std::shared_ptr<Texture> CornerTexture() {
    // Nearest filtering keeps the four texels as flat areas, so a probe inside one sees its pure
    // colour. The corner left at the fill colour stays white.
    Image image(2, 2, {255, 255, 255});
    image.At(0, 0) = {.r = 255};
    image.At(1, 0) = {.g = 255};
    image.At(0, 1) = {.b = 255};
    return std::make_shared<Texture>(image, TextureFilter::Nearest);
}

/// The mean column of the red pixels.
float RedColumn(const Image& picture) {
    // Pixels are weighted by their red channel, so white counts too. The half added to x measures
    // from pixel centres. A picture without red gives 0 / 0, and the NaN fails the comparisons
    // that use it.
    float sum = 0, weight = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            sum += (x + 0.5f) * picture.At(x, y).r;
            weight += picture.At(x, y).r;
        }
    }
    return sum / weight;
}

TEST_F(PictureTest, NothingIsMirroredAndRaysAgreeWithPixels) {
    NewNode("Sprite").SetPosition({0, 0, 1}).Add<SpriteRenderer>({.texture = CornerTexture()});
    AddQuad({1.5f, 1.5f, 2}, Material::Unlit(Colors::Cyan), 0.4f);
    // Screen points are given in pixels of the screen, so it gets the picture's size to make the
    // two comparable.
    graphics.SetScreenSize({64, 64});

    const Image picture = Picture();
    EXPECT_THAT(picture.At(24, 24), LooksLike(Colors::Red));
    EXPECT_THAT(picture.At(40, 24), LooksLike(Colors::Green));
    EXPECT_THAT(picture.At(24, 40), LooksLike(Colors::Blue));
    EXPECT_THAT(picture.At(56, 56), LooksLike(Colors::Cyan));
    // 32 + 32 * 1.5 / 2 = 56 on both axes, and the third component is the depth in world units.
    // The next line must undo this exactly.
    EXPECT_THAT(camera.WorldToScreenPoint({1.5f, 1.5f, 2}), Near(Vec3(56, 56, 2)));
    EXPECT_THAT(camera.ScreenToWorldPoint({56, 56, 2}), Near(Vec3(1.5f, 1.5f, 2)));

    camera.GetNode().SetEulerAngles({0, 20, 0});
    // At depth 1 a turn of 20 degrees shifts the centre by about 32 * tan(20) = 11.6 pixels, well
    // beyond the 5 asked for.
    EXPECT_LT(RedColumn(Picture()), RedColumn(picture) - 5) << "Turning right moves the world to the left";
}

TEST_F(PictureTest, AShiftedLensMovesThePictureAndItsRaysAlike) {
    AddQuad({1.5f, 1.5f, 2}, Material::Unlit(Colors::Cyan), 0.4f);
    graphics.SetScreenSize({64, 64});
    camera.SetLensShift({0.25f, 0});
    // A quarter of the width to the right: what stood at 56 stands at 40.
    EXPECT_THAT(Picture().At(40, 56), LooksLike(Colors::Cyan));
    // Both conversions must include the shift as the drawing does, or a pointer ray would miss
    // what is seen under it. Only the column changes; row and depth stay.
    EXPECT_THAT(camera.WorldToScreenPoint({1.5f, 1.5f, 2}), Near(Vec3(40, 56, 2)));
    EXPECT_THAT(camera.ScreenToWorldPoint({40, 56, 2}), Near(Vec3(1.5f, 1.5f, 2)));
}

TEST_F(PictureTest, AFocalLengthSetsTheFieldOfViewByTheSensorsLongSideAlongThePicturesLong) {
    graphics.SetScreenSize({64, 32});
    camera.SetFocalLength(24);
    // Half the sensor side that lies upright, divided by the focal length, gives the tangent: 12 /
    // 24 = 0.5 for a wide picture and 18 / 24 = 0.75 for a tall one. The picture's 2:1 shape does
    // not enter into it.
    EXPECT_NEAR(camera.FieldOfView(), 2 * glm::degrees(std::atan(0.5f)), 1e-3f);
    graphics.SetScreenSize({32, 64});
    EXPECT_NEAR(camera.FieldOfView(), 2 * glm::degrees(std::atan(0.75f)), 1e-3f);
    // Without a focal length the camera is back at its plain field of view.
    camera.SetFocalLength(std::nullopt);
    EXPECT_EQ(camera.FieldOfView(), 90);
}

TEST_F(PictureTest, ALiveFrameSmoothsEdgesAsAStillDoes) {
    // The tilt makes the edges cross the pixel grid at a slant. An upright quad could end exactly
    // between pixels and show no mixed shades even with smoothing.
    AddQuad({0, 0, 1}, Material::Unlit(Colors::White)).GetNode().SetEulerAngles({0, 0, 20});
    const auto screen = std::make_shared<RenderTexture>(64, 64);
    View view = camera.ViewFor({64, 64});
    // Pointing the view at the texture's framebuffer lets the live path, Draw, be read back and
    // held against the still from Picture().
    view.framebuffer = graphics.FramebufferOf(screen);
    graphics.Draw(camera, view);
    // A staircase has only black and white.
    const auto shades = [](const Image& picture) {
        // Values from 41 to 214 can only come from edge pixels that mix white and black. The
        // outline is about 128 pixels long, so more than 40 is a modest demand.
        return std::ranges::count_if(picture.pixels, [](Color32 pixel) { return pixel.r > 40 && pixel.r < 215; });
    };
    EXPECT_GT(shades(graphics.ReadPixels(screen)), 40);
    EXPECT_GT(shades(Picture()), 40);
}

TEST_F(PictureTest, OnlyFrontFacesShowAlsoUnderAMirroringScale) {
    Node& quad = AddQuad({0, 0, 1}, Material::Unlit(Colors::Red)).GetNode();
    // A negative scale on one axis reverses the winding on screen. The renderer has to allow for
    // it, or the front would be culled as a back.
    quad.SetLocalScale({-1, 1, 1});
    EXPECT_THAT(Picture().At(32, 32), LooksLike(Colors::Red));
    // After half a turn the back faces the camera, and the background shows through.
    quad.SetEulerAngles({0, 180, 0});
    EXPECT_THAT(Picture().At(32, 32), LooksLike(Colors::Black));
}

TEST_F(PictureTest, AOneSidedSignSpendsNoCallOnTheSideWhoseBackIsSeen) {
    // Two faces back to back, as a name tag has them.
    Node& sign = NewNode("Sign").SetPosition({0, 0, 2});
    std::vector<GeometryRenderer*> sides;
    for (const auto& [yaw, colour] : {std::pair(0.f, Colors::Red), std::pair(180.f, Colors::Green)}) {
        auto& side =
            sign.AddChild("Side").SetLocalEulerAngles({0, yaw, 0}).Add<GeometryRenderer>(Material::Unlit(colour));
        side.SetGeometry(Primitives::Quad()->Data());
        side.SetOneSided(true);
        sides.push_back(&side);
    }
    const auto seen = [&] {
        const Color32 middle = Picture().At(32, 32);
        // The count is read after the picture has been taken, so that it belongs to that picture.
        return std::pair(middle, graphics.Statistics().draws);
    };
    EXPECT_THAT(seen(), Pair(LooksLike(Colors::Red), 1u));
    sign.SetEulerAngles({0, 180, 0});
    EXPECT_THAT(seen(), Pair(LooksLike(Colors::Green), 1u));
    // A mirroring scale leaves the same face in front.
    sign.SetLocalScale({-1, 1, 1});
    EXPECT_THAT(seen(), Pair(LooksLike(Colors::Green), 1u));
    for (GeometryRenderer* side : sides) side->SetOneSided(false);
    // With the option off, both sides cost a call. The picture stays the same, because the back of
    // the red face is still not shown.
    EXPECT_THAT(seen(), Pair(LooksLike(Colors::Green), 2u));
}

TEST_F(PictureTest, EyesSeeNearThingsWithMoreParallax) {
    Node& quad = AddQuad({}, Material::Unlit(Colors::Red), 0.1f).GetNode();
    // The tangents are the view's left, bottom, right and top edges at distance 1. With -1 to 1
    // across 128 pixels, one unit of tangent spans 64 pixels.
    const auto eyeAt = [&](float x, Rect tangents = {{-1, -1}, {1, 1}}) {
        return RedColumn(
            graphics.Capture(camera, View{{{x, 0, 0}}, OffCentrePerspective(tangents, 0.05f, 10), {128, 128}}));
    };
    for (const float distance : {0.25f, 1.f}) {
        quad.SetPosition({0, 0, distance});
        // An eye further left sees the quad further right. Eyes 0.064 apart differ by about 16.4
        // pixels at a distance of 0.25 and by 4.1 at 1.
        EXPECT_NEAR(eyeAt(-0.032f) - eyeAt(0.032f), 0.064f / distance * 64, 0.5f);
    }
    // Straight ahead lies 1.5 of the 2 units from the left edge, and 0.75 * 128 = 96.
    EXPECT_NEAR(eyeAt(0, {{-1.5f, -1}, {0.5f, 1}}), 96, 0.5f) << "A view that reaches further left";
}

TEST_F(PictureTest, TransparentThingsBlendFromFarToNear) {
    // Few are drawn one by one, and many in one sorted call.
    for (const int bystanders : {0, 20}) {
        // These stand around column and row 53, clear of the probed centre. They only raise the
        // number of transparent things.
        for (int i = 0; i < bystanders; ++i) AddQuad({2, 2, 3}, Material::Unlit(Colors::Green.WithAlpha(0.5f)));
        Node& red = AddQuad({0, 0, 1}, Material::Unlit(Colors::Red.WithAlpha(0.5f))).GetNode();
        Node& blue = AddQuad({0, 0, 2}, Material::Unlit(Colors::Blue.WithAlpha(0.5f))).GetNode();
        // Blue over black leaves 0.5 blue; red on top halves that to 0.25 and adds 0.5 of its own.
        // The larger share therefore tells which was drawn last.
        EXPECT_THAT(Picture().At(32, 32), LooksLike({0.5f, 0, 0.25f}));
        red.SetPosition({0, 0, 3});
        EXPECT_THAT(Picture().At(32, 32), LooksLike({0.25f, 0, 0.5f}));
        // Red is now the farther one, yet the higher sorting order draws it last: order goes
        // before distance.
        red.Get<Renderer>()->SetSortingOrder(1);
        EXPECT_THAT(Picture().At(32, 32), LooksLike({0.5f, 0, 0.25f}));
        // The render queue in turn goes before the sorting order, so blue ends up on top again.
        blue.Get<Renderer>()->SharedMaterial()->SetRenderQueue(3001);
        EXPECT_THAT(Picture().At(32, 32), LooksLike({0.25f, 0, 0.5f}));
        // The next round adds its own pair at the centre, which these would otherwise tint.
        red.SetActive(false);
        blue.SetActive(false);
    }
}

TEST_F(PictureTest, AShaderFileClipsAtAGlobalPlaneAndSamplesAVolume) {
    const TemporaryFolder folder;
    ReplaceFile(folder / "cut.shader", "shader Cut\ntexture _DataTex\nkeywords CUT\npass cut.glsl\n");
    ReplaceFile(folder / "cut.glsl", R"(
        VARYING vec3 vWorld;
        #ifdef VERTEX
        void main() { vWorld = WorldPosition(LoadObject()); gl_Position = ClipPosition(vWorld); }
        #else
        uniform vec4 _Plane;
        uniform sampler3D _DataTex;
        void main() {
            #ifdef CUT
            if (dot(_Plane, vec4(vWorld, 1)) < 0.0) discard;
            #endif
            outColor = vec4(texture(_DataTex, vec3(0.5, 0.5, vWorld.y + 0.5)).r, 0, 0, 1);
        }
        #endif)");
    const Shader shader(folder / "cut.shader");
    const auto material = std::make_shared<Material>(shader);
    // Two half floats are packed into four bytes, the first in the low half. On a little-endian
    // machine 0.5 becomes the first slice of the volume and 1 the second.
    const auto halves = std::bit_cast<std::array<std::uint8_t, 4>>(glm::packHalf2x16({0.5f, 1}));
    material->SetTexture(
        "_DataTex", std::make_shared<Texture>(
                        Texture::Setup{.depth = 2, .format = TextureFormat::RHalf, .filter = TextureFilter::Nearest},
                        Bytes(halves.begin(), halves.end())));
    AddQuad({0, 0, 1}, material);
    graphics.Globals().SetVector("_Plane", {1, 0, 0, 0});
    // Row 24 lies near y = -0.25, so the shader samples at about 0.25, inside the first slice. The
    // plane is already set, but without the keyword it cuts nothing.
    EXPECT_THAT(Picture().At(24, 24), LooksLike({0.5f, 0, 0}));

    material->EnableKeyword("CUT");
    const Image cut = Picture();
    // The plane's dot product is simply x here, so the left half is discarded. Row 40 samples the
    // second slice, hence full red on the right.
    EXPECT_THAT(cut.At(24, 40), LooksLike(Colors::Black));
    EXPECT_THAT(cut.At(40, 40), LooksLike(Colors::Red));
    // Turning the plane round keeps the left half instead. The global reaches the material without
    // being set on it.
    graphics.Globals().SetVector("_Plane", {-1, 0, 0, 0});
    EXPECT_THAT(Picture().At(24, 40), LooksLike(Colors::Red));
    world.reset(); // Before the shader that it draws with.
}

TEST_F(PictureTest, EveryShaderCompilesWithAndWithoutItsKeywords) {
    const auto texture = CornerTexture();
    for (const Shader* shader : Shader::All()) {
        // The clone is a separate material, so keywords and textures given to it leave the plain
        // one bare.
        const auto plain = std::make_shared<Material>(*shader), full = plain->Clone();
        for (const std::string& keyword : shader->Keywords()) full->EnableKeyword(keyword);
        for (const auto& slot : shader->Textures()) full->SetTexture(slot.id, texture);
        // Behind the far plane, so the driver is spared generating their pixel code.
        AddQuad({0, 0, 1000}, plain);
        NewNode("Unbatched")
            .SetPosition({0, 0, 1000})
            .Add<GeometryRenderer>(full)
            .SetGeometry(Primitives::Quad()->Data());
    }
    Picture(4, 4);
    // Nothing of the quads can be seen in the picture, so the number of draws is the evidence that
    // both variants of every shader were used.
    EXPECT_GE(graphics.Statistics().draws, 2 * Shader::All().size());
}

TEST_F(PictureTest, ACameraDrawsItsLayersIntoATextureThatOthersShow) {
    AddQuad({0, 0, 0.5f}, Material::Unlit(Colors::Green)).GetNode().SetLayer(Layer::Preview);
    const auto target = std::make_shared<RenderTexture>(16, 16);
    Camera& preview = NewNode("Preview").Add<Camera>({.main = false, .cullingMask = Layer::Preview, .target = target});
    // The quad stands right before the main camera, so black shows that its layer is left out
    // there.
    EXPECT_THAT(Picture().At(32, 32), LooksLike(Colors::Black));
    NewNode("Monitor").SetPosition({0, 0, 1}).Add<SpriteRenderer>({.texture = target});
    EXPECT_THAT(Picture().At(32, 32), LooksLike(Colors::Green));

    preview.SetEnabled(false);
    preview.SetCullingMask({});
    preview.SetBackground(Colors::Blue);
    // A disabled camera no longer refreshes its target. The texture keeps the last green image
    // although the mask and background have changed.
    EXPECT_THAT(Picture().At(32, 32), LooksLike(Colors::Green));
    // An explicit call draws even while the camera is disabled. With an empty mask only the new
    // background is left.
    preview.Render();
    EXPECT_THAT(graphics.ReadPixels(target).At(8, 8), LooksLike(Colors::Blue));
}

TEST_F(PictureTest, SkyThenWorldThenFadeThenOverlayRanges) {
    graphics.SetSkybox(Material::Create("Skybox"));
    graphics.Skybox()->SetColor("_SkyColor", Colors::Blue);
    AddQuad({0, 0, 1}, Material::Unlit(Colors::White));
    const auto fade = Material::Create("PostProcess/Fade To Color");
    fade->SetFloat("_FadeAmount", 0.5f);
    camera.AddScreenEffect(fade);
    // An overlay is placed in pixels from the bottom left: a quad of 16 centred on (8, 8) covers 0
    // to 16.
    auto& overlay = NewNode("Overlay").SetPosition({8, 8, 0}).Add<GeometryRenderer>(Material::Unlit(Colors::Red));
    overlay.SetOverlay(true);
    const auto texture = std::make_shared<Texture>(Image(1, 1, {.g = 255}));
    // The first range paints the whole quad red, and the second paints its first triangle again
    // with the texture. Pixel (2, 2) lies in that triangle and (13, 13) outside it, so later
    // ranges must cover earlier ones.
    overlay.SetGeometry(Primitives::Quad(Vec2(16))->Data(), {{0, 6}, {0, 3, Material::Unlit(Colors::White), texture}});

    const Image picture = Picture();
    EXPECT_GT(picture.At(32, 63).b, picture.At(32, 0).b + 80);
    // Half a fade turns the white quad grey, while the overlay below keeps its full red, as it
    // comes after the fade.
    EXPECT_THAT(picture.At(32, 32), LooksLike(Colors::Grey));
    EXPECT_THAT(picture.At(13, 13), LooksLike(Colors::Red));
    EXPECT_THAT(picture.At(2, 2), LooksLike(Colors::Green));

    // Writing into the texture must show in the next picture without setting the geometry again.
    texture->Write(0, 0, 1, 1, Bytes{0, 255, 255, 255});
    EXPECT_THAT(Picture().At(2, 2), LooksLike(Colors::Cyan));
}

TEST_F(PictureTest, WhatIsDockedShowsOverTheWorldUnderItsFadesAndMeetsRaysFirst) {
    Node& wall = AddQuad({0, 0, 1}, Material::Unlit(Colors::White)).GetNode();
    wall.Add<BoxCollider>({.size = {1, 1, 0.01f}});
    Node& panel = AddQuad({0, 0, 2}, Material::Unlit(Colors::Red), 0.5f).GetNode().SetLayer(Layer::Docked);
    panel.Add<BoxCollider>({.size = {0.5f, 0.5f, 0.01f}});
    // The panel stands behind the wall and still wins. It covers about 4 pixels either side of the
    // centre, so column 20 shows the wall.
    EXPECT_THAT(Picture().At(32, 32), LooksLike(Colors::Red));
    EXPECT_THAT(Picture().At(20, 32), LooksLike(Colors::White));
    EXPECT_EQ(Service<Physics>().Raycast({{}, Direction::Forward})->collider, Ref(*panel.Get<BoxCollider>()));
    // At x = 0.4 the ray passes the panel, which ends at 0.25, and meets the wall as usual.
    EXPECT_EQ(Service<Physics>().Raycast({{0.4f, 0, 0}, Direction::Forward})->collider, Ref(*wall.Get<BoxCollider>()));

    const auto fade = Material::Create("PostProcess/Fade To Color");
    fade->SetFloat("_FadeAmount", 1);
    camera.AddScreenEffect(fade);
    EXPECT_THAT(Picture().At(32, 32), LooksLike(Colors::Black));
}

TEST_F(PictureTest, ALineFollowsItsNodeAndKeepsItsWidth) {
    Node& node = NewNode("Line").SetPosition({0, 0, 1}).SetLocalScale(10);
    auto& line = node.Add<LineRenderer>({.width = 0.12f});
    // The node's scale of 10 stretches the end to 0.8 but must leave the width at 0.12. Were the
    // width scaled too, the line would reach 0.6 upwards and cover the probe at 0.15.
    line.SetPoint(1, {0.08f, 0, 0});
    const Image level = Picture();
    EXPECT_THAT(PixelAt(level, {0.6f, 0, 1}), LooksLike(Colors::White));
    EXPECT_THAT(PixelAt(level, {0.6f, 0.15f, 1}), LooksLike(Colors::Black));

    node.SetEulerAngles({0, 0, 90});
    const Image upright = Picture();
    EXPECT_THAT(PixelAt(upright, {0.6f, 0, 1}), LooksLike(Colors::Black));
    EXPECT_THAT(PixelAt(upright, {0, 0.6f, 1}), LooksLike(Colors::White));
}

TEST_F(PictureTest, SparksShowAndDieAway) {
    auto& effect = NewNode("Sparks").SetPosition({0, 0, 1}).Add<ParticleEffect>({.radius = 0.1f});
    effect.Play();
    RunFrames(2);
    EXPECT_GT(Picture().At(32, 32).r, 128);
    RunFor(1s);
    EXPECT_FALSE(effect.IsPlaying());
    // The whole picture has to be back to the empty background, not just its centre.
    EXPECT_THAT(Picture().pixels, testing::Each(Color32{}));
}

} // namespace
} // namespace Testing
