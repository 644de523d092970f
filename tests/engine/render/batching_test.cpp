/*
 * Draws walls of small tiles and checks the pixels together with the renderer's statistics, so
 * that saving draw calls and uploads never costs a correct picture. AddWall fills the tiles list,
 * DrawFrame draws into the shared screen, and Seen reads a pixel back at a tile or position. Some
 * tests compare a picture built up through changes with one drawn after ReleaseDevice, when
 * everything has to be set up again. Statistics describe the latest frame, so they are read before
 * the next draw.
 */
#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "support/picture_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

class BatchingTest : public PictureTest {
protected:
    /// Rows of 50, a quarter of a metre apart and 8 m away.
    void AddWall(int count, const std::shared_ptr<Mesh>& mesh) {
        // Places count from 0 on each call, so a second wall stands where the first did, while its
        // tiles go on at the end of the list. Tile 0 is at (-6.25, -5, 8).
        for (int i = 0; i < count; ++i)
            tiles.push_back(&wall.AddChild("Tile")
                                 .SetLocalPosition(Vec3(i % 50 - 25, i / 50 - 20, 32) / 4.f)
                                 .Add<MeshRenderer>(mesh, material));
    }
    /// A frame as the application draws it, with its limit on uploads.
    const RenderStatistics& DrawFrame() {
        View view = camera.ViewFor({256, 256});
        view.framebuffer = graphics.FramebufferOf(screen);
        graphics.Draw(camera, view);
        return graphics.Statistics();
    }
    Color32 Seen(Vec3 position) { return PixelAt(graphics.ReadPixels(screen), position); }
    Color32 Seen(int tile) { return Seen(tiles[tile]->GetNode().Position()); }

    std::shared_ptr<RenderTexture> screen = std::make_shared<RenderTexture>(256, 256);
    std::shared_ptr<Material> material = Material::Unlit(Colors::White);
    Node& wall = NewNode("Wall");
    std::vector<MeshRenderer*> tiles;
};

TEST_F(BatchingTest, ThousandsStayOneCallWhenSomeAreTintedHiddenOrMoved) {
    AddWall(2000, Primitives::Quad(Vec2(0.22f)));
    EXPECT_EQ(DrawFrame().draws, 1u);
    // Nothing has changed since the frame before, so nothing may be sent.
    EXPECT_EQ(DrawFrame().uploadedBytes, 0u);

    // The tween gives the tile its own copy of the material, while the property block below
    // changes a colour without one. Neither may cost the wall its single call.
    TweenColor(*tiles[100], Colors::Red, 0.1s);
    PropertyBlock green;
    green.SetColor("_Color", Colors::Green);
    tiles[101]->SetProperties(green);
    tiles[700]->SetEnabled(false);
    // Taken before the move, so that the place left behind can be checked for black afterwards.
    const Vec3 vacated = tiles[1500]->GetNode().Position();
    tiles[1500]->GetNode().SetPosition({7, 7, 8});
    // Runs past the tween's 0.1 s, so that its final colour is on screen.
    RunFor(0.2s);
    EXPECT_EQ(DrawFrame().draws, 1u);
    EXPECT_LT(graphics.Statistics().uploadedBytes, 100u) << "No buffer is rebuilt";
    EXPECT_THAT(Seen(100), LooksLike(Colors::Red));
    EXPECT_THAT(Seen(101), LooksLike(Colors::Green));
    EXPECT_THAT(Seen(102), LooksLike(Colors::White));
    EXPECT_THAT(Seen(700), LooksLike(Colors::Black));
    EXPECT_THAT(Seen(1500), LooksLike(Colors::White));
    EXPECT_THAT(Seen(vacated), LooksLike(Colors::Black));

    // Changes the shared material, which reaches the tiles that still use it, but not tile 100
    // with its own copy.
    material->SetColor(Colors::Blue);
    wall.SetPosition({0, -1, 0});
    tiles[700]->SetEnabled(true);
    DrawFrame();
    EXPECT_THAT(Seen(100), LooksLike(Colors::Red)) << "An own copy is its own";
    EXPECT_THAT(Seen(0), LooksLike(Colors::Blue));
    EXPECT_THAT(Seen(700), LooksLike(Colors::Blue));
    // Setting the shared material again drops the own copy, so the tile turns blue with the rest.
    tiles[100]->SetMaterial(material);
    DrawFrame();
    EXPECT_THAT(Seen(100), LooksLike(Colors::Blue));
}

TEST_F(BatchingTest, OwnCopiesThatFadeAlikeShareACall) {
    AddWall(400, Primitives::Quad(Vec2(0.22f)));
    DrawFrame();
    for (int i = 0; i < 200; ++i) {
        tiles[i]->OwnMaterial()->SetShader(Shader::Find("Unlit/Transparent"));
        // Tile 100 gets an alpha of 0.5, and white at half strength over black is seen as grey.
        tiles[i]->OwnMaterial()->SetColor(Colors::White.WithAlpha(i / 200.f));
    }
    // One call draws the 200 opaque tiles and one the 200 transparent ones, though each of these
    // has its own material.
    EXPECT_EQ(DrawFrame().draws, 2u);
    EXPECT_THAT(Seen(100), LooksLike(Colors::Grey));
    EXPECT_THAT(Seen(300), LooksLike(Colors::White));
}

TEST_F(BatchingTest, MaterialsThatChangeShaderTogetherKeepTheirCall) {
    AddWall(400, Primitives::Quad(Vec2(0.22f)));
    const auto red = Material::Unlit(Colors::Red);
    for (int tile = 0; tile < 200; ++tile) tiles[tile]->SetMaterial(red);
    DrawFrame();
    // Compares the screen as it stands with one drawn after the device's objects are released. The
    // caller must have drawn its changes first, or the two would differ for that reason alone.
    const auto drawnAfresh = [&] {
        const Image patched = graphics.ReadPixels(screen);
        graphics.ReleaseDevice();
        DrawFrame();
        return patched.pixels == graphics.ReadPixels(screen).pixels;
    };

    // Both materials change before the next frame, so at no drawn moment do their shaders differ
    // and the call need not be split.
    for (const auto& each : {material, red}) each->SetShader(Shader::Find("Standard"));
    EXPECT_EQ(DrawFrame().draws, 1u);
    EXPECT_LT(graphics.Statistics().uploadedBytes, 100u) << "No buffer is rebuilt";
    EXPECT_TRUE(drawnAfresh());

    red->SetShader(Shader::Find("Unlit"));
    EXPECT_EQ(DrawFrame().draws, 2u) << "One went its own way";
    EXPECT_THAT(Seen(0), LooksLike(Colors::Red));
    EXPECT_TRUE(drawnAfresh());
    // With both materials on the same shader again, the two calls must join back into one.
    material->SetShader(Shader::Find("Unlit"));
    EXPECT_EQ(DrawFrame().draws, 1u);
    EXPECT_THAT(Seen(300), LooksLike(Colors::White));
}

TEST_F(BatchingTest, RandomChangesGiveThePictureOfAFreshStartAndLeaveNothingBehind) {
    const std::array meshes{Primitives::Quad(Vec2(0.2f)), Primitives::Box(Vec3(0.12f)), Primitives::Sphere(0.08f, 6)};
    const std::size_t idleObjects = DrawFrame().deviceObjects;
    AddWall(300, meshes[0]);
    // A fixed seed gives the same changes on each run with the same tile count.
    std::mt19937 random(7);
    for (int step = 0; step < 1200; ++step) {
        // A reference into the list, so that the last case can put the new renderer in the
        // destroyed one's place.
        MeshRenderer*& tile = tiles[random() % tiles.size()];
        switch (random() % 6) {
        case 0: tile->SetEnabled(!tile->IsEnabled()); break;
        case 1: tile->SetMesh(meshes[random() % 3]); break;
        case 2: tile->OwnMaterial()->SetColor(Color::Hex(random() & 0xffffff)); break;
        case 3: tile->OwnMaterial()->SetFloat("_ZTest", random() % 2 ? 2 : 4); break;
        case 4: tile->SetMaterial(material); break;
        default: tile->Destroy(); tile = &tile->GetNode().Add<MeshRenderer>(meshes[random() % 3], material);
        }
        // Halfway through, the shared mesh itself changes, which affects whichever tiles use it at
        // that moment.
        if (step == 600) meshes[0]->SetData(Primitives::Cone(0.1f, 0.2f, 5)->Data());
        RunFrames();
        // Drawing at each tenth step lets several changes pile up on a tile between frames. The
        // last step, 1199, is also drawn, so the picture read below is up to date.
        if (step % 10 == 9) DrawFrame();
    }
    const Image patched = graphics.ReadPixels(screen);
    graphics.ReleaseDevice();
    DrawFrame();
    EXPECT_TRUE(patched.pixels == graphics.ReadPixels(screen).pixels);

    wall.Destroy();
    RunFrames();
    EXPECT_EQ(DrawFrame().draws, 0u);
    EXPECT_EQ(graphics.Statistics().deviceObjects, idleObjects + 3) << "A program and the two vertex pools";
}

TEST_F(BatchingTest, DetailFollowsSizeOnScreenWithinABudgetAndUploadsAreSpread) {
    MeshData data = Primitives::Sphere(0.1f, 64)->Data();
    const std::size_t full = data.indices.size() / 3;
    // The coarser level is the first 300 indices, which makes 100 triangles.
    data.lods = {{{data.indices.begin(), data.indices.begin() + 300}, 0.002f}};
    const auto mesh = std::make_shared<Mesh>(data);
    const auto trianglesAt = [&](Vec3 position) {
        for (MeshRenderer* tile : tiles) tile->GetNode().SetPosition(position);
        Picture(256, 256);
        return graphics.Statistics().triangles;
    };
    AddWall(1, mesh);
    EXPECT_EQ(trianglesAt({0, 0, 0.3f}), full);
    EXPECT_EQ(trianglesAt({0, 0, 3}), 100u);

    AddWall(99, mesh);
    // A precondition: the hundred spheres at full detail must be too much for one frame, or the
    // checks of budget and waiting would show nothing.
    ASSERT_GT(full * tiles.size(), 350'000u);
    EXPECT_GT(DrawFrame().waitingRenderers, 0u);
    // Until the last has come, none of those that came with it is drawn.
    EXPECT_EQ(graphics.Statistics().triangles, 100u);
    // The rest may take three more frames. While any renderer waits, the picture stays at the 100
    // triangles of the first tile.
    for (int frame = 0; frame < 3; ++frame)
        if (DrawFrame().waitingRenderers > 0) EXPECT_EQ(graphics.Statistics().triangles, 100u);
    EXPECT_EQ(graphics.Statistics().waitingRenderers, 0u);
    EXPECT_GE(graphics.Statistics().triangles, 100u * tiles.size()) << "All at once";
    // A single sphere this close is drawn in full, but a hundred of them exceed the budget and
    // fall back to 100 triangles each.
    EXPECT_EQ(trianglesAt({0, 0, 0.3f}), 100 * tiles.size());
}

TEST_F(BatchingTest, HiddenMeshesGiveUpTheirRoomToLastingOnesAndComeBackWhole) {
    const auto ball = Primitives::Sphere(0.1f, 64); // Ten of them make a call that is written and drawn in pieces.
    AddWall(10, ball);
    DrawFrame();
    const Image before = graphics.ReadPixels(screen);
    // Counts the vertices once for each tile, although the ten share a mesh. It is the threshold
    // that tells whether they had to be sent again.
    const std::size_t ballBytes = 10 * ball->Data().positions.size() * 32; // Of vertices; indices are written anew.

    // The balls are hidden while twenty newcomers are drawn, then shown alone. Brief newcomers
    // must leave the balls' vertices in place, while lasting ones may take their room, so that the
    // balls are uploaded again. The picture must be the same either way.
    for (const Mesh::Lifetime lifetime : {Mesh::Lifetime::Brief, Mesh::Lifetime::Lasting}) {
        for (MeshRenderer* tile : tiles) tile->SetEnabled(false);
        AddWall(20, std::make_shared<Mesh>(Primitives::Sphere(0.05f, 64)->Data(), lifetime));
        DrawFrame();
        for (std::size_t tile = 0; tile < tiles.size(); ++tile) tiles[tile]->SetEnabled(tile < 10);
        const std::size_t uploaded = DrawFrame().uploadedBytes;
        if (lifetime == Mesh::Lifetime::Brief)
            EXPECT_LT(uploaded, ballBytes) << "Their vertices stayed";
        else
            EXPECT_GT(uploaded, ballBytes) << "Their vertices had gone";
        EXPECT_TRUE(before.pixels == graphics.ReadPixels(screen).pixels);
        for (int tile = 0; tile < 10; ++tile) EXPECT_EQ(Seen(tile), Color32::From(Colors::White)) << tile;
    }
}

TEST_F(BatchingTest, ACallOfManyPiecesIsDrawnWhole) {
    AddWall(60, Primitives::Sphere(0.1f, 64)); // Some six times what the software renderer takes in one piece.
    // Uploads are spread over frames, so this draws until all have arrived. A renderer that never
    // stopped waiting would hang the test here.
    while (DrawFrame().waitingRenderers > 0) {
    }
    EXPECT_GE(graphics.Statistics().draws, 5u) << "In pieces, which wait for those before them";
    for (int tile = 0; tile < 60; ++tile) EXPECT_EQ(Seen(tile), Color32::From(Colors::White)) << tile;
}

TEST_F(BatchingTest, MoreVerticesThanAPoolHoldsGoToAnotherAndAllAreDrawn) {
    MeshData tile = Primitives::Quad(Vec2(0.22f))->Data();
    // The quad's indices still refer to its own few corners. The three arrays are grown to the
    // same length.
    tile.positions.resize(8192, Vec3(0)); // Unused, but they take room.
    tile.normals.resize(8192, Direction::Back);
    tile.uvs.resize(8192, Vec2(0));
    // Seventy times 8192 is 573,440, while 1 << 19 is 524,288, room for 64 such tiles.
    AddWall(70, std::make_shared<Mesh>(std::move(tile))); // Over 1 << 19 vertices.
    while (DrawFrame().waitingRenderers > 0) {
    }
    EXPECT_EQ(graphics.Statistics().draws, 2u) << "One call for each pool";
    // The first, a middle and the last tile, so that a pool left undrawn would be noticed.
    for (const int tile : {0, 35, 69}) EXPECT_EQ(Seen(tile), Color32::From(Colors::White)) << tile;
}

TEST_F(BatchingTest, ARehearsedMaterialShowsNothingAndIsNotCompiledAgain) {
    AddWall(1, Primitives::Sphere(0.1f));
    const std::size_t objects = DrawFrame().deviceObjects;
    const Image before = graphics.ReadPixels(screen);
    const auto lit = Material::Lit(Colors::Red), faded = Material::Create("Unlit/Fade");
    graphics.Rehearse({lit});
    graphics.Rehearse({faded}); // After the first, which it does not replace.
    EXPECT_GT(DrawFrame().deviceObjects, objects);
    // Taken after a second frame, so that both rehearsals are counted. Using the two materials
    // below must then add no device objects.
    const std::size_t rehearsed = DrawFrame().deviceObjects;
    EXPECT_TRUE(before.pixels == graphics.ReadPixels(screen).pixels);

    tiles[0]->SetMaterial(lit);
    EXPECT_EQ(DrawFrame().deviceObjects, rehearsed);
    tiles[0]->SetMaterial(faded);
    EXPECT_EQ(DrawFrame().deviceObjects, rehearsed);
}

} // namespace
} // namespace Testing
