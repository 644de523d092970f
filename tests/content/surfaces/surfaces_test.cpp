/*
 * Checks simplification and baked occlusion on balls, whose true volume and normals are known.
 * Meshes go through Simplify or SimplifyPainted to become surfaces with levels of detail, and
 * BakeOcclusion then darkens the colours of those surfaces in place. Several tests cut a ball into
 * pieces that carry the normals of the whole, and check that the cut does not show in the shading.
 */
#include "content/surfaces/occlusion.h"
#include "content/surfaces/simplify.h"
#include "content/test_meshes.h"
#include "support/test_support.h"

#include <set>

namespace Content {
namespace {

using Testing::Ball;

TEST(Simplify, MakesEverCoarserLevelsThatKeepTheShapeAndThePaintedBorders) {
    const Mesh ball = Ball({}, 0.05f, 5);
    const Vec2 upper(0.25f), lower(0.75f);
    std::vector<Vec2> uvs;
    // One uv for each triangle, in triangle order, which makes the equator a painted border.
    for (const auto& triangle : ball.triangles) uvs.push_back(ball.Center(triangle).y > 0 ? upper : lower);

    const Surface surface = SimplifyPainted(ball, Engine::Colors::White, uvs);
    ASSERT_GE(surface.levels.size(), 3u);
    EXPECT_LT(surface.levels.back().triangles.size(), ball.triangles.size() / 20);
    for (const auto& level : surface.levels) {
        const Mesh mesh{surface.positions, level.triangles};
        // Volume follows the cube of the radius, so an error e changes it by about 3e / r; the
        // bound allows twice that. An error of 0.001 on this radius of 0.05 gives 6 percent, and
        // 12 are allowed.
        EXPECT_NEAR(mesh.Volume() / ball.Volume(), 1, 2 * 3 * level.error / 0.05f);
        for (const auto& triangle : level.triangles)
            for (const auto corner : triangle)
                ASSERT_EQ(surface.uvs[corner], mesh.Center(triangle).y > 0 ? upper : lower);
    }
}

TEST(Simplify, ShadesAPieceCutOutOfASurfaceAsTheWhole) {
    // The upper half of a ball, carrying the ball's normals, is shaded round at its rim, as the lower half meets it:
    // welded, mirrored and simplified.
    const Mesh ball = Ball({}, 0.05f, 2);
    Mesh upper{.positions = ball.positions, .normals = ball.Normals()};
    std::ranges::copy_if(ball.triangles, std::back_inserter(upper.triangles),
                         [&](const Mesh::Triangle& triangle) { return ball.Center(triangle).y > 0; });
    upper.Weld();
    for (const Mesh& piece : {upper, upper.Mirrored()}) {
        const Surface surface = Simplify(piece, Engine::Colors::White);
        std::set<std::uint32_t> rim;
        for (const auto& triangle : surface.levels[0].triangles)
            for (const auto corner : triangle)
                if (std::abs(surface.positions[corner].y) < 1e-5f) rim.insert(corner);
        // Makes sure that the loop below has rim points to check.
        EXPECT_GT(rim.size(), 8u);
        // The ball is centred on the origin, so a position's direction is its true normal; 0.99
        // allows about 8 degrees. Normals taken from the half alone would tilt at the rim.
        for (const auto corner : rim)
            EXPECT_GT(glm::dot(surface.normals[corner], glm::normalize(surface.positions[corner])), 0.99f);
    }
}

TEST(Occlusion, DarkensACreaseButNotWhatPeelingLaysBare) {
    const auto shadeBetween = [](int neighbourLevel) {
        Surface ball = Simplify(Ball({}, 0.05f, 3), Engine::Colors::White);
        // Two radii of 0.05 with centres 0.103 apart leave a gap of 3 mm, next to the ball's point
        // of greatest x, where the shade is read.
        Surface neighbour = Simplify(Ball({0.103f, 0, 0}, 0.05f, 3), Engine::Colors::White);
        BakeOcclusion({{{&ball, 2, true}, {&neighbour, neighbourLevel, true}}}, 1);
        return ball
            .colors[std::ranges::max_element(ball.positions, {}, [](Vec3 p) { return p.x; }) - ball.positions.begin()]
            .r;
    };
    EXPECT_LT(shadeBetween(2), 0.6f);
    EXPECT_GT(shadeBetween(1), 0.9f);
}

TEST(Occlusion, ShadesThePiecesOfASurfaceAlikeWhereTheyMeet) {
    // A ball's cap lies deep in a crease, the rest of the ball in the open: each alone would be brightened otherwise.
    const Mesh ball = Ball({}, 0.05f, 4);
    Mesh rest{.positions = ball.positions, .normals = ball.Normals()}, cap = rest;
    for (const auto& triangle : ball.triangles)
        (ball.Center(triangle).x < 0.03f ? rest : cap).triangles.push_back(triangle);
    rest.Weld();
    cap.Weld();
    Surface open = Simplify(rest, Engine::Colors::White), buried = Simplify(cap, Engine::Colors::White);
    // This ball reaches back to x = 0.025 and meets the first one at about x = 0.035, so most of
    // the cap, which starts near 0.03, lies inside it.
    Surface crease = Simplify(Ball({0.09f, 0, 0}, 0.065f, 3), Engine::Colors::White);
    BakeOcclusion({{{&open, 1, true, true}, {&buried, 1, true, true}, {&crease, 1, true}}}, 1);
    int shared = 0;
    for (std::size_t i = 0; i < buried.positions.size(); ++i)
        for (std::size_t j = 0; j < open.positions.size(); ++j)
            if (buried.positions[i] == open.positions[j]) {
                // Positions are compared exactly, so simplification must leave the points along
                // the cut untouched in both pieces. The count keeps the test from passing with no
                // pair found.
                ++shared;
                EXPECT_NEAR(buried.colors[i].r, open.colors[j].r, 0.02f);
            }
    EXPECT_GT(shared, 8);
}

} // namespace
} // namespace Content
