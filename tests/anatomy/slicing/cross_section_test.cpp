/*
 * Cuts solids with a plane and compares the signed area of the resulting triangles with the area
 * known from geometry. Because wrongly facing triangles subtract, the one number checks coverage,
 * holes and winding together.
 */
#include "anatomy/slicing/cross_section.h"
#include "engine/render/primitives.h"
#include "support/test_support.h"

#include <numbers>

namespace Engine {
namespace {

/// Counts a triangle that faces the wrong way as negative.
float AreaOfSection(const Mesh& solid, Vec3 point, Vec3 normal) {
    const MeshData figure = CrossSection(solid.Data(), {.point = point, .normal = normal});
    float area = 0;
    for (std::size_t first = 0; first < figure.indices.size(); first += 3) {
        const auto corner = [&](std::size_t index) { return figure.positions[figure.indices[first + index]]; };
        // Half the cross product of two edges has the triangle's area as its length; its dot
        // product with the normal gives the sign.
        area += glm::dot(glm::cross(corner(1) - corner(0), corner(2) - corner(0)), normal) / 2;
    }
    return area;
}

TEST(CrossSection, CoversTheSolidAndLeavesItsHoles) {
    constexpr float Pi = std::numbers::pi_v<float>;
    const auto box = Primitives::Box(), torus = Primitives::Torus(1, 0.25f, 96, 48);
    EXPECT_NEAR(AreaOfSection(*box, {0, 0, 0.2f}, -Direction::Forward), 1, 1e-4);
    // This plane holds two opposite edges of the unit box, so it runs exactly through vertices.
    // The section is sqrt(2) wide and 1 deep.
    EXPECT_NEAR(AreaOfSection(*box, {}, Normalized(Vec3(1, 1, 0))), std::sqrt(2.f), 1e-4) << "through its edges";
    // The plane passes above the box, so there is nothing to sum.
    EXPECT_EQ(AreaOfSection(*box, {0, 2, 0}, Direction::Up), 0);
    // The ring reaches from radius 0.75 to 1.25: Pi * (1.5625 - 0.5625) = Pi. A filled hole would
    // give about 1.56 * Pi.
    EXPECT_NEAR(AreaOfSection(*torus, {0, 0.005f, 0}, Direction::Up), Pi, 0.02f) << "a ring";
    // Each disc has radius 0.25, so both together have 2 * Pi / 16.
    EXPECT_NEAR(AreaOfSection(*torus, {}, Direction::Right), Pi / 8, 0.01f) << "two discs";
}

TEST(CrossSection, ClosesWhereTheSurfaceHasAGap) {
    for (const Vec3 side : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
        MeshData open = Primitives::Box()->Data();
        std::vector<std::uint32_t> kept;
        // Leaves out the triangles whose first corner has a normal along the chosen side.
        for (std::size_t first = 0; first < open.indices.size(); first += 3)
            if (glm::dot(open.normals[open.indices[first]], side) < 0.5f)
                kept.insert(kept.end(), open.indices.begin() + first, open.indices.begin() + first + 3);
        // One side is two triangles, or six indices. Without this check a filter that removed
        // nothing would let the test pass on a closed box.
        ASSERT_EQ(kept.size(), open.indices.size() - 6);
        open.indices = std::move(kept);
        // The plane crosses all four of these sides, so the outline of the cut lacks one edge. The
        // full area of 1 shows that the gap was closed with a straight line.
        EXPECT_NEAR(AreaOfSection(Mesh(std::move(open)), {0, 0, 0.2f}, -Direction::Forward), 1, 1e-4)
            << "without its side at " << side.x << " " << side.y;
    }
}

} // namespace
} // namespace Engine
