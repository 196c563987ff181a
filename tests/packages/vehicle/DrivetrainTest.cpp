/*
 * Steps the drivetrain by hand with fixed wheel speeds and throttle, with no scene or physics.
 * Settings are passed in on each call, so a test can change them between steps while the
 * drivetrain keeps its own state, such as engine rpm and gear. Reset comes before the first step.
 * Step returns the drive torque, and the engine braking is read from the object afterwards.
 */
#include "packages/vehicle/Drivetrain.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// 100 steps make 2 seconds of simulated time.
constexpr float kDt = 0.02f;

TEST(Drivetrain, CurveInterpolatesAndIsFlatOutside) {
    DrivetrainSettings s;
    s.torqueCurve = {{1000, 0.5f}, {3000, 1.f}};
    EXPECT_FLOAT_EQ(Drivetrain::CurveAt(s, 500), 0.5f);
    // 2000 lies halfway between the points at 1000 and 3000, so the result is halfway from 0.5 to
    // 1, which is 0.75. Below and above the points the end values hold, and an empty curve counts
    // as 1.
    EXPECT_FLOAT_EQ(Drivetrain::CurveAt(s, 2000), 0.75f);
    EXPECT_FLOAT_EQ(Drivetrain::CurveAt(s, 9000), 1.f);
    s.torqueCurve.clear();
    EXPECT_FLOAT_EQ(Drivetrain::CurveAt(s, 2000), 1.f);
}

TEST(Drivetrain, IdlesAtMinimumRpmAndRevsWithThrottleAtRest) {
    DrivetrainSettings s;
    Drivetrain d;
    d.Reset(s);
    for (int i = 0; i < 100; ++i) d.Step(s, 0, 0, false, false, kDt);
    EXPECT_NEAR(d.engineRPM(), s.minEngineRPM, 1);
    float torque = 0;
    for (int i = 0; i < 100; ++i) torque = d.Step(s, 0, 1, false, false, kDt);
    EXPECT_GT(d.engineRPM(), s.minEngineRPM + 1000);
    EXPECT_GT(torque, 0);
}

TEST(Drivetrain, ClutchInertiaSetsHowFastRpmFollows) {
    DrivetrainSettings quick, slow;
    quick.clutchInertia = 0.05f;
    slow.clutchInertia = 2.f;
    Drivetrain a, b;
    a.Reset(quick);
    b.Reset(slow);
    // Five steps are 0.1 s, short enough that the heavy clutch still lags well behind the light
    // one.
    for (int i = 0; i < 5; ++i) {
        a.Step(quick, 300, 1, false, false, kDt);
        b.Step(slow, 300, 1, false, false, kDt);
    }
    EXPECT_GT(a.engineRPM(), b.engineRPM() + 500);
}

TEST(Drivetrain, TorqueScalesWithEngineTorqueNitroAndGear) {
    DrivetrainSettings s;
    // A fixed gear and no clutch inertia keep gear changes and rpm lag out of the comparison, so
    // the later steps can be measured against base.
    s.automaticGear = false;
    s.clutchInertia = 0;
    Drivetrain d;
    d.Reset(s);
    const float base = d.Step(s, 100, 1, false, false, kDt);
    EXPECT_NEAR(d.Step(s, 100, 1, true, false, kDt), base * s.nosTorqueMultiplier, 1e-2f);
    // The doubled torque stays in force below, where just zero and the sign are checked.
    s.engineTorque *= 2;
    EXPECT_NEAR(d.Step(s, 100, 1, false, false, kDt), base * 2, 1e-2f);
    EXPECT_EQ(d.Step(s, 100, 1, false, true, kDt), 0) << "no drive above the top speed";
    d.SetReverse(true);
    EXPECT_LT(d.Step(s, -100, 1, false, false, kDt), 0);
}

TEST(Drivetrain, AutomaticGearboxShiftsUpAndDownWithAGap) {
    DrivetrainSettings s;
    Drivetrain d;
    d.Reset(s);
    // Wheel rpm that puts first gear above the shift-up point.
    const float fast = s.shiftUpAt * s.maxEngineRPM / (s.gearRatios[0] * s.finalDrive) + 20;
    // Engine rpm is wheel rpm times gear ratio times final drive. The 20 extra wheel rpm put it
    // past the threshold, so this one step starts the shift to gear index 1.
    d.Step(s, fast, 1, false, false, kDt);
    EXPECT_EQ(d.currentGear(), 1);
    EXPECT_TRUE(d.changingGear());
    EXPECT_EQ(d.Step(s, fast, 1, false, false, kDt), 0) << "no drive while the gear changes";
    // 20 steps are 0.4 s at a wheel speed that calls for first gear, and the gear must still hold.
    // The 40 steps after them bring it to 1.2 s, by when it must have shifted down.
    for (int i = 0; i < 20; ++i) d.Step(s, 20, 0, false, false, kDt);
    EXPECT_EQ(d.currentGear(), 1) << "a new gear is held a while";
    for (int i = 0; i < 40; ++i) d.Step(s, 20, 0, false, false, kDt);
    EXPECT_EQ(d.currentGear(), 0);
}

TEST(Drivetrain, EngineBrakingTable) {
    DrivetrainSettings s;
    s.automaticGear = false;
    s.engineDrag = 100;
    const float gearing = s.gearRatios[0] * s.finalDrive;
    // Wheel rpm for a given engine rpm in first gear.
    auto wheels = [&](float engineRPM) { return engineRPM / gearing; };
    // Expected torque is the drag of 100 times the gearing, scaled by how far the throttle is
    // closed and how far the clutch is coupled. At 1.5 times the idle rpm the coupling is one
    // half, hence 50.
    struct Case {
        float wheelRPM, throttle, expected;  // expected torque at the wheels, N·m
    } cases[] = {
        {wheels(4000), 0, 100 * gearing},                  // coupled well above idle: the full drag
        {-wheels(4000), 0, 100 * gearing},                 // rolling backwards it still holds back
        {wheels(4000), 1, 0},                              // the throttle open: no drag
        {wheels(4000), 0.5f, 50 * gearing},                // half open: half
        {0, 0, 0},                                         // at rest the clutch slips
        {wheels(s.minEngineRPM * 1.5f), 0, 50 * gearing},  // fading in above idle
    };
    for (const Case& c : cases) {
        // A new drivetrain per case keeps the engine speed of one case from leaking into the next.
        Drivetrain d;
        d.Reset(s);
        d.Step(s, c.wheelRPM, c.throttle, false, false, kDt);
        EXPECT_NEAR(d.engineBrakeTorque(), c.expected, 1e-2f)
            << c.wheelRPM << " rpm, throttle " << c.throttle;
    }
    Drivetrain d;
    d.Reset(s);
    // The shift is still in progress during the single step that follows, so the drag must be zero
    // even at 4000 rpm.
    d.ShiftTo(2, s);
    d.Step(s, wheels(4000), 0, false, false, kDt);
    EXPECT_EQ(d.engineBrakeTorque(), 0) << "the clutch is open while the gear changes";
}

TEST(Drivetrain, ManualShiftStaysInRange) {
    DrivetrainSettings s;
    Drivetrain d;
    d.Reset(s);
    // Requests outside the range are clamped: 99 gives the last index and -3 gives 0.
    d.ShiftTo(99, s);
    EXPECT_EQ(d.currentGear(), static_cast<int>(s.gearRatios.size()) - 1);
    d.ShiftTo(-3, s);
    EXPECT_EQ(d.currentGear(), 0);
}

}  // namespace
}  // namespace tv
