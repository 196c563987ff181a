/*
 * Rides a box-built bike in simulated time and checks its balance: upright when parked, leaning
 * into turns, level under full braking. Each test holds an input with Drive, advances with Run,
 * then reads speed, lean or pitch from the controller. The player's input moves the bike while
 * activeControl is on, which the tests that ride set for themselves.
 */
#include "engine/physics/Rigidbody.h"
#include "packages/motorbike/BikeController.h"
#include "packages/motorbike/BoxBike.h"
#include "packages/vehicle/WheelCollider.h"
#include "tests/packages/vehicle/VehicleTest.h"

#include <cmath>

namespace tv {
namespace {

class BikeControllerTest : public test::VehicleTest {
protected:
    BikeControllerTest() {
        bike = BuildBoxBike("Bike", {0, 0.05f, 0});
        Drive(0, 0);
        Run(1);
    }
    // Runs `seconds` and returns the largest lean seen.
    float RunWatchingLean(float seconds) {
        // Samples after each 1/60 s step and ignores the side, so a brief wobble counts that a
        // reading at the end would miss; 3 seconds make 180 samples.
        float most = 0;
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            Run(1.f / 60);
            most = std::max(most, std::fabs(bike->lean()));
        }
        return most;
    }
    BikeController* bike = nullptr;
};

TEST_F(BikeControllerTest, StandsUprightAndStillWhenNotRidden) {
    EXPECT_LT(RunWatchingLean(3), 3);
    EXPECT_LT(bike->speed(), 0.5f);
    EXPECT_TRUE(bike->frontWheel()->isGrounded());
    EXPECT_TRUE(bike->rearWheel()->isGrounded());
    Drive(1, 0);
    Run(2);
    EXPECT_LT(bike->speed(), 0.5f) << "the player's controls need activeControl";
}

TEST_F(BikeControllerTest, StaysUprightWhileRiddenStraightAndThroughTurns) {
    bike->activeControl = true;
    Drive(1, 0);
    EXPECT_LT(RunWatchingLean(5), 5);
    EXPECT_GT(bike->speed(), 40);
    EXPECT_GT(bike->transform()->position().z, 20);
    Drive(0.6f, 1);
    Run(1.5f);
    EXPECT_GT(bike->lean(), 5) << "leans into a right turn";
    EXPECT_GT(bike->transform()->forward().x, 0.2f);
    // Ten degrees beyond maxLeanAngle are allowed for overshoot, and the same bound holds below
    // while the bike swings over to the other side.
    EXPECT_LT(RunWatchingLean(4), bike->maxLeanAngle + 10);
    Drive(0.6f, -1);
    EXPECT_LT(RunWatchingLean(4), bike->maxLeanAngle + 10);
    Drive(0, 0, 1);
    Run(5);
    EXPECT_LT(bike->speed(), 1);
    EXPECT_LT(std::fabs(bike->lean()), 5);
}

TEST_F(BikeControllerTest, AFullStopKeepsTheRearWheelOnTheGround) {
    bike->activeControl = true;
    for (const float from : {30.f, 60.f, 100.f}) {
        SCOPED_TRACE(from);
        Drive(1, 0);
        for (int i = 0; i < 60 * 20 && bike->speed() < from; ++i) Run(1.f / 60);
        ASSERT_GE(bike->speed(), from);
        Drive(0, 0, 1);
        float noseDown = 0;  // degrees
        // Once false it stays false, so a single step with the rear wheel in the air fails the
        // test even if the wheel lands again.
        bool rearDown = true;
        for (int i = 0; i < 60 * 6 && bike->speed() > 0.5f; ++i) {
            Run(1.f / 60);
            noseDown = std::max(noseDown, -bike->pitch());
            rearDown = rearDown && bike->rearWheel()->isGrounded();
        }
        EXPECT_LT(bike->speed(), 0.5f);
        EXPECT_LT(noseDown, 6) << "the bike tips over its front wheel";
        EXPECT_TRUE(rearDown);
    }
}

}  // namespace
}  // namespace tv
