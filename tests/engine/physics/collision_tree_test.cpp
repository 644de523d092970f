#include "engine/physics/collision_tree.h"
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>

using namespace Engine;

namespace {

struct Soup {
    const char* name;
    Vec3 centre;
    float spread; ///< Of the triangles' corners around the centre.
    float size;   ///< Of each triangle.
    bool flat;    ///< All in the plane z = centre.z.
};

MeshData Scatter(const Soup& soup, std::mt19937& random) {
    std::uniform_real_distribution<float> unit(-1, 1);
    const auto near = [&](Vec3 point, float reach) {
        return point + Vec3(unit(random), unit(random), soup.flat ? 0 : unit(random)) * reach;
    };
    MeshData data;
    for (std::uint32_t i = 0; i < 3000; ++i) {
        const Vec3 corner = near(soup.centre, soup.spread);
        for (const Vec3 point : {corner, near(corner, soup.size), near(corner, soup.size)})
            data.positions.push_back(point);
        for (std::uint32_t k = 0; k < 3; ++k) data.indices.push_back(3 * i + k);
    }
    return data;
}

/// Where along the segment, 0 to 1, it crosses the triangle from either side.
std::optional<float> Crossing(const std::array<Vec3, 3>& t, Vec3 from, Vec3 to) {
    const Vec3 direction = to - from, ab = t[1] - t[0], ac = t[2] - t[0];
    const Vec3 p = glm::cross(direction, ac);
    const float determinant = glm::dot(ab, p);
    if (determinant == 0) return std::nullopt;
    const Vec3 s = from - t[0];
    const float u = glm::dot(s, p) / determinant;
    const Vec3 q = glm::cross(s, ab);
    const float v = glm::dot(direction, q) / determinant, along = glm::dot(ac, q) / determinant;
    if (u < 0 || v < 0 || u + v > 1 || along < 0 || along > 1) return std::nullopt;
    return along;
}

Bounds BoundsOf(const std::array<Vec3, 3>& t) {
    return {glm::min(t[0], glm::min(t[1], t[2])), glm::max(t[0], glm::max(t[1], t[2]))};
}

} // namespace

// Small triangles far from zero, where a level of the packed boxes is a few steps of a float, and a flat mesh, whose
// boxes have no depth, are where a tree's rounding would lose a triangle.
TEST(CollisionTree, FindsWhatTryingEveryTriangleFinds) {
    const Soup soups[] = {
        {"around zero", Vec3(0), 1, 0.1f, false},
        {"far from zero", Vec3(4000, -2500, 700), 0.3f, 0.01f, false},
        {"flat", Vec3(0, 0, 2), 2, 0.2f, true},
    };
    for (const Soup& soup : soups) {
        SCOPED_TRACE(soup.name);
        std::mt19937 random(7);
        const MeshData data = Scatter(soup, random);
        const CollisionTree tree(data);
        ASSERT_EQ(tree.TriangleCount(), 3000u);
        EXPECT_LT(tree.Bytes(), tree.TriangleCount() * 12) << "a box for each triangle";

        std::uniform_real_distribution<float> unit(-1, 1);
        const auto somewhere = [&](float reach) {
            return soup.centre + Vec3(unit(random), unit(random), unit(random)) * reach;
        };
        int hits = 0;
        for (int query = 0; query < 100; ++query) {
            const Bounds box = Bounds::Around(somewhere(soup.spread), Vec3(soup.spread * 0.3f));
            std::set<std::uint32_t> expected, found;
            for (std::uint32_t i = 0; i < tree.TriangleCount(); ++i)
                if (BoundsOf(tree.Corners(i)).Intersects(box)) expected.insert(i);
            tree.ForTrianglesIn(box, [&](std::uint32_t i) { EXPECT_TRUE(found.insert(i).second) << i; });
            EXPECT_EQ(found, expected);

            // Aimed through a triangle, so that there is nearly always something to find.
            const auto aim = tree.Corners(std::uint32_t(random() % tree.TriangleCount()));
            const Vec3 from = somewhere(soup.spread * 2), to = from + ((aim[0] + aim[1] + aim[2]) / 3.f - from) * 1.5f;
            std::optional<float> nearest;
            for (std::uint32_t i = 0; i < tree.TriangleCount(); ++i)
                if (const auto along = Crossing(tree.Corners(i), from, to); along && (!nearest || *along < *nearest))
                    nearest = along;
            std::optional<float> walked;
            tree.ForTrianglesAlong(from, to, [&](std::uint32_t i) {
                if (const auto along = Crossing(tree.Corners(i), from, to); along && (!walked || *along < *walked))
                    walked = along;
                return walked.value_or(1);
            });
            hits += nearest.has_value();
            EXPECT_EQ(walked, nearest) << query;
        }
        EXPECT_GT(hits, 90);
    }
}
