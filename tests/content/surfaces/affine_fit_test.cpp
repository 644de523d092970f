#include "content/surfaces/affine_fit.h"
#include "content/test_meshes.h"
#include "support/test_support.h"

#include <glm/gtx/transform.hpp>

#include <ranges>

namespace Content {
namespace {

/// An arm, long and flattened, with a hand at one end so that it has no symmetry to slip along.
Mesh Arm() {
    Mesh arm = Testing::Ball({}, 1, 3);
    arm.Transform(glm::scale(Vec3(0.03f, 0.2f, 0.04f)));
    Mesh hand = Testing::Ball({0.02f, -0.22f, 0}, 0.03f, 2);
    arm.Append(hand);
    return arm;
}

TEST(FitAffine, LaysALimbOnTheSameLimbHeldOtherwise) {
    const Mesh hers = Arm();
    // Held further out, longer, and elsewhere; the target has points of its own, not hers moved.
    const Mat4 held = glm::translate(Vec3(-0.1f, 0.9f, 0.02f)) * glm::rotate(glm::radians(12.f), Vec3(0, 0, 1)) *
                      glm::scale(Vec3(1.1f, 1.2f, 1));
    Mesh his = Testing::Ball({}, 1, 4);
    his.Transform(glm::scale(Vec3(0.03f, 0.2f, 0.04f)));
    his.Append(Testing::Ball({0.02f, -0.22f, 0}, 0.03f, 3));
    his.Transform(held);

    const Mat4 map = FitAffine(hers.positions, his.positions);
    // Her surface lies on his, on the whole, and her hand on his hand.
    float sum = 0;
    for (const Vec3 point : hers.positions) {
        const Vec3 laid = map * Engine::Vec4(point, 1);
        sum += std::ranges::min(his.positions |
                                std::views::transform([laid](Vec3 target) { return glm::distance(target, laid); }));
    }
    EXPECT_LT(sum / float(hers.positions.size()), 0.008f);
    const Vec3 hand(0.02f, -0.22f, 0);
    EXPECT_LT(glm::distance(Vec3(map * Engine::Vec4(hand, 1)), Vec3(held * Engine::Vec4(hand, 1))), 0.01f);
    EXPECT_EQ(FitAffine({}, his.positions), Mat4(1)) << "nothing to fit";
}

} // namespace
} // namespace Content
