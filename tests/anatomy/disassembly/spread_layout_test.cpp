/*
 * Checks that SpreadLayout moves parts away from their common middle by a factor and parts the
 * ones that would still cover each other.
 */
#include "anatomy/disassembly/spread_layout.h"
#include "support/test_support.h"

using namespace Engine;

namespace {

using Views::SpreadLayout;

bool Overlap(const SpreadLayout::Part& one, Vec2 oneAt, const SpreadLayout::Part& other, Vec2 otherAt) {
    // Boxes overlap only if they share room on both axes; touching edges give 0 and do not count.
    // Vault and base start with 0.09 - 0.05 = 0.04 of shared height, so they overlap before the
    // layout.
    const Vec2 room = one.halfSize + other.halfSize - glm::abs(otherAt - oneAt);
    return room.x > 0 && room.y > 0;
}

TEST(SpreadLayout, PartsThatOverlapOrShareAPlaceComeApartAndTheRestOnlySpread) {
    // A skull's vault over its base, two bones at one place, and one that stands apart.
    const std::vector<SpreadLayout::Part> parts{{{0, 0.05f}, {0.08f, 0.04f}},
                                                {{0, 0}, {0.09f, 0.05f}},
                                                {{0.02f, -0.06f}, {0.03f, 0.02f}},
                                                {{0.02f, -0.06f}, {0.03f, 0.02f}},
                                                {{0.5f, 0}, {0.01f, 0.01f}}};
    const std::vector<Vec2> centres = SpreadLayout::Arrange(parts, 1.75f, 0.005f);
    ASSERT_EQ(centres.size(), parts.size());
    for (std::size_t one = 0; one < parts.size(); ++one)
        for (std::size_t other = one + 1; other < parts.size(); ++other)
            EXPECT_FALSE(Overlap(parts[one], centres[one], parts[other], centres[other])) << one << " " << other;

    Vec2 middle(0);
    for (const auto& part : parts) middle += part.centre / float(parts.size());
    // The middle is (0.108, -0.014). The last part has no neighbour to push it, so it must lie at
    // exactly 1.75 times its distance.
    EXPECT_NEAR(glm::distance(centres[4], middle), 1.75f * glm::distance(parts[4].centre, middle), 1e-4f);
    const Vec2 half = SpreadLayout::Extent(parts, centres).Size() / 2.f;
    // Spreading alone would put the edges near -0.171 and 0.804, a half width of about 0.49. The
    // bounds leave room for the pushing apart but catch a layout that collapses or flies off.
    EXPECT_GT(half.x, 0.4f);
    EXPECT_LT(half.x, 1);
}

} // namespace
