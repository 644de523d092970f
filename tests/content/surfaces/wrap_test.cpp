/*
 * Wraps balls in an offset skin and checks which points it encloses. The wrap is turned back into
 * a filled voxel grid, so that single points can be tested as inside or outside. Sizes are in
 * metres, and the expected distances follow from the radii, the offset and the cell.
 */
#include "content/surfaces/voxel_grid.h"
#include "content/surfaces/wrap.h"
#include "content/test_meshes.h"
#include "support/test_support.h"

#include <glm/gtx/hash.hpp>

#include <unordered_map>

namespace Content {
namespace {

using Testing::Ball;

/// Filled wherever the mesh encloses, at a tenth of a millimetre.
VoxelGrid InsideOf(const Mesh& mesh) {
    Bounds bounds = mesh.GetBounds();
    VoxelGrid grid(bounds, 8e6f);
    grid.Fill(mesh.positions, mesh.triangles);
    return grid;
}

bool IsInside(const VoxelGrid& grid, Vec3 point) {
    const Vec3 cell = grid.ToCells(point);
    return grid.IsFilled(cell.x, cell.y, cell.z);
}

bool IsClosed(const Mesh& mesh) {
    std::unordered_map<glm::uvec2, int> edges;
    for (const auto& triangle : mesh.triangles)
        for (int i = 0; i < 3; ++i) ++edges[{triangle[i], triangle[(i + 1) % 3]}];
    // Each directed edge may occur once and needs its opposite, so an edge shared by four
    // triangles fails as well. An empty mesh would pass, which is why the caller rules it out
    // first.
    return std::ranges::all_of(
        edges, [&](const auto& edge) { return edge.second == 1 && edges.contains({edge.first.y, edge.first.x}); });
}

TEST(Wrap, CoversEverythingAtItsOffsetAndBridgesOnlyANarrowGap) {
    // The first two balls end at x = -0.004 and 0.004, 8 mm apart. The second ends at 0.044 and
    // the third starts at 0.08, which leaves 36 mm with its middle at 0.062.
    const Mesh left = Ball({-0.024f, 0, 0}, 0.02f, 3), right = Ball({0.024f, 0, 0}, 0.02f, 3),
               apart = Ball({0.1f, 0, 0}, 0.02f, 3);
    const WrapFit fit{.cell = 0.002f, .offset = 0.004f, .fill = 0.008f};
    const Mesh wrap = Wrap({{&left, &right, &apart}}, fit);

    ASSERT_FALSE(wrap.Empty());
    EXPECT_TRUE(IsClosed(wrap));
    EXPECT_GT(wrap.Volume(), 0) << "its triangles face outward";
    const VoxelGrid inside = InsideOf(wrap);
    for (const Mesh* ball : {&left, &right, &apart})
        for (const Vec3 position : ball->positions) {
            const Vec3 outward = glm::normalize(position - ball->GetBounds().Center());
            // One cell of slack inward: a point 2 mm off the ball must be covered by a skin at 4
            // mm.
            ASSERT_TRUE(IsInside(inside, position + outward * (fit.offset - fit.cell))) << "pokes through";
            // Only the far side of the lone ball is tested for excess, since nothing there can be
            // bridged; 8 mm out must be free.
            if (ball == &apart && position.x > 0.1f)
                ASSERT_FALSE(IsInside(inside, position + outward * (fit.offset + 2 * fit.cell))) << "stands off";
        }
    EXPECT_TRUE(IsInside(inside, {0, 0, 0})) << "the gap of 8 mm is bridged";
    EXPECT_FALSE(IsInside(inside, {0.062f, 0, 0})) << "the gap of 36 mm is not";
}

TEST(Wrap, TakesInTheKeptPartOfASolid) {
    const Mesh core = Ball({}, 0.01f, 3), solid = Ball({}, 0.03f, 4);
    const Mesh wrap = Wrap({{&core}}, {.cell = 0.002f, .offset = 0.002f, .fill = 0.002f},
                           WrapSolid{&solid, [](Vec3 position) { return position.x > 0; }});
    const Bounds bounds = wrap.GetBounds();
    // On the kept side the solid's 0.03 plus the offset gives 0.032. On the other side only the
    // core counts, 0.01 plus 0.002; the whole solid would reach -0.032.
    EXPECT_NEAR(bounds.max.x, 0.032f, 0.002f);
    EXPECT_NEAR(bounds.min.x, -0.012f, 0.002f);
}

} // namespace
} // namespace Content
