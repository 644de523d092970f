/*
 * Pins the handedness, the order of angles and the edge cases of the rotation helpers.
 */
#include "engine/core/math.h"
#include "support/test_support.h"

using namespace Engine;
using Testing::Near;

TEST(Space, IsLeftHanded) {
    EXPECT_THAT(Euler(0, 90, 0) * Direction::Forward, Near(Direction::Right));
    EXPECT_THAT(Euler(90, 0, 0) * Direction::Forward, Near(Direction::Down));
    // Right turns to up about z, up to forward about x, and forward back to right about y. Any
    // other order ends elsewhere.
    EXPECT_THAT(Euler(90, 90, 90) * Direction::Right, Near(Direction::Right)) << "z, then x, then y";
    EXPECT_FLOAT_EQ(SignedAngle(Direction::Forward, Direction::Left, Direction::Up), -90);
}

TEST(Space, EulerAnglesReadBackWithinOneTurn) {
    EXPECT_THAT(EulerAngles(Euler(-30, -45, 200)), Near(Vec3(330, 315, 200), 1e-3f));
    EXPECT_THAT(EulerAngles(Euler(90, 40, 0)), Near(Vec3(90, 40, 0), 1e-2f));

    // The two turns about x cancel out, and must read back as exactly 0, not as a rounding residue
    // or nearly 360.
    const Vec3 upright = EulerAngles(Euler(0, 123, 0) * Euler(-90, 0, 0) * Euler(90, 0, 0));
    EXPECT_EQ(upright.x, 0);
    EXPECT_EQ(upright.z, 0);
}

TEST(Space, LookRotationPointsForwardEvenAlongUp) {
    for (const Vec3& target : {Vec3(1, 2, -3), Direction::Up, Direction::Down, Direction::Back})
        EXPECT_THAT(LookRotation(target) * Direction::Forward, Near(Normalized(target)));
    EXPECT_EQ(LookRotation(Vec3(0)), Quat());
}
