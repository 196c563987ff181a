#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol) << "x";
    EXPECT_NEAR(a.y, b.y, tol) << "y";
    EXPECT_NEAR(a.z, b.z, tol) << "z";
}

struct Rotated {
    Vector3 euler, vector, expected;
};

TEST(Euler, RotatesZThenXThenY) {
    const Rotated cases[] = {
        {{0, 90, 0}, Vec3::forward, Vec3::right},   // y turns forward to the right
        {{90, 0, 0}, Vec3::forward, Vec3::down},    // x pitches forward down
        {{0, 0, 90}, Vec3::right, Vec3::up},        // z rolls right up
        {{90, 90, 0}, Vec3::forward, Vec3::down},   // x first, then y: still straight down
        {{0, 90, 90}, Vec3::right, Vec3::up},       // z first (right -> up), y leaves up alone
        {{90, 0, 90}, Vec3::right, Vec3::forward},  // z: right -> up, then x: up -> forward
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Euler(c.euler) * c.vector, c.expected);
    }
}

TEST(Euler, AnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 270}, {89, 0, 0}, {45, 300, 120}, {0, 180, 0}};
    for (const auto& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(EulerAngles(Euler(e)), e);
    }
    // Angles come back in [0, 360).
    ExpectNear(EulerAngles(Euler(-10, -20, -30)), {350, 340, 330});
}

TEST(Euler, LookRotationAndAngles) {
    ExpectNear(LookRotation(Vec3::right) * Vec3::forward, Vec3::right);
    ExpectNear(LookRotation(Vec3::up) * Vec3::forward, Vec3::up);
    EXPECT_NEAR(Angle(Vec3::forward, Vec3::right), 90, 1e-3);
    EXPECT_NEAR(SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90, 1e-3);
    EXPECT_NEAR(DeltaAngle(350, 10), 20, 1e-3);
    EXPECT_NEAR(Angle(Euler(0, 0, 0), Euler(0, 90, 0)), 90, 1e-2);
}

}  // namespace
}  // namespace tv
