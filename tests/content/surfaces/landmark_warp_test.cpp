#include "content/surfaces/landmark_warp.h"
#include "support/test_support.h"

#include <glm/gtx/transform.hpp>

namespace Content {
namespace {

std::vector<Vec3> Corners() {
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) corners.emplace_back(i & 1 ? 0.1f : -0.1f, i & 2 ? 0.1f : -0.1f, i & 4 ? 0.1f : -0.1f);
    return corners;
}

TEST(LandmarkWarp, MovesAFeatureAndHoldsWhatIsToStayPut) {
    // A box's corners stay; an eye in the middle moves down by a centimetre.
    std::vector<Vec3> from = Corners(), to = Corners();
    from.emplace_back(0, 0, 0.05f);
    to.emplace_back(0, -0.01f, 0.05f);
    const LandmarkWarp warp(from, to);
    for (std::size_t i = 0; i < from.size(); ++i) EXPECT_LT(glm::distance(warp(from[i]), to[i]), 1e-5f) << i;
    // Between them it bends smoothly: less the further from the eye, and no wider than it was moved.
    const float near = warp(Vec3(0, 0, 0.03f)).y, far = warp(Vec3(0, 0, -0.05f)).y;
    EXPECT_LT(near, 0);
    EXPECT_GT(near, -0.01f);
    EXPECT_LT(near, far);
    EXPECT_LT(std::abs(warp(Vec3(0.1f, 0, 0.05f)).x - 0.1f), 0.002f) << "stretched sideways";
}

TEST(LandmarkWarp, IsTheAffineMapWherePairsComeFromOne) {
    const Mat4 map = glm::translate(Vec3(0.02f, 1.5f, 0)) * glm::rotate(0.3f, Vec3(0, 1, 0)) * glm::scale(Vec3(1.1f));
    std::vector<Vec3> from = Corners(), to;
    from.emplace_back(0.03f, -0.02f, 0.05f);
    for (const Vec3 point : from) to.push_back(map * Engine::Vec4(point, 1));
    const LandmarkWarp warp(from, to);
    for (const Vec3 point : {Vec3(0), Vec3(0.5f, -0.3f, 2), Vec3(-0.05f, 0.07f, 0.01f)})
        EXPECT_LT(glm::distance(warp(point), Vec3(map * Engine::Vec4(point, 1))), 1e-4f);

    // No warp from too few pairs, or from pairs in a plane, which leave the affine part open.
    const Vec3 flat[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}};
    const Vec3 moved[] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {0.5f, 0.5f, 1}};
    const Vec3 point(0.2f, 0.3f, 0.4f);
    EXPECT_EQ(LandmarkWarp(flat, moved)(point), point);
    EXPECT_EQ(LandmarkWarp(std::span(flat, 3), std::span(moved, 3))(point), point);
}

} // namespace
} // namespace Content
