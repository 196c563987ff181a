#pragma once
// The engine and gearbox of a car: a torque curve over engine rpm, forward gears with a final
// drive, automatic shifting with a short torque gap, and a clutch whose inertia lets the engine
// rpm follow the wheels with a lag. No physics here: the car feeds wheel speed in and takes
// wheel torque out.
#include "engine/math/Math.h"

#include <vector>

namespace tv {

struct DrivetrainSettings {
    // Peak torque of the engine in N·m; the curve scales it by engine rpm.
    float engineTorque = 350;
    // Points (rpm, share of engineTorque), rpm ascending; linear between them, flat outside.
    std::vector<Vector2> torqueCurve{{1000, 0.55f}, {2500, 0.85f}, {4200, 1.f}, {6000, 0.88f}, {7000, 0.7f}};
    float minEngineRPM = 900;
    float maxEngineRPM = 7000;
    // Seconds the engine rpm takes to close most of the gap to the wheels' rpm.
    float clutchInertia = 0.25f;
    std::vector<float> gearRatios{3.5f, 2.2f, 1.55f, 1.2f, 0.95f, 0.78f};
    float reverseGearRatio = 3.3f;
    float finalDrive = 3.6f;
    bool automaticGear = true;
    // Shares of maxEngineRPM at which the automatic gearbox changes gear.
    float shiftUpAt = 0.88f;
    float shiftDownAt = 0.42f;
    float gearShiftDelay = 0.2f;  // seconds without drive while a gear changes
    float gearHoldTime = 1.f;     // seconds after a change before the automatic gearbox shifts again
    // Torque factor while nitro burns.
    float nosTorqueMultiplier = 1.6f;
    // Engine braking: N·m the engine drags with the throttle closed; it fades out towards idle,
    // where the clutch slips, and is gone while a gear changes.
    float engineDrag = 120;
};

class Drivetrain {
public:
    // Forward gears 0..n-1; while reversing the reverse ratio drives backwards.
    int currentGear() const { return gear_; }
    bool reversing() const { return reverse_; }
    bool changingGear() const { return shiftTimer_ > 0; }
    float engineRPM() const { return rpm_; }

    void Reset(const DrivetrainSettings& s);
    void SetReverse(bool reverse);
    // Manual shifting (and the automatic one's moves): clamped to the gears there are.
    void ShiftTo(int gear, const DrivetrainSettings& s);

    // One step: `wheelRPM` is the driven wheels' mean rpm (negative rolling backwards),
    // `throttle` 0..1. Returns the total drive torque at the driven wheels in N·m, positive
    // forward. `nos` multiplies it. Above `speedLimited` no drive is given.
    float Step(const DrivetrainSettings& s, float wheelRPM, float throttle, bool nos, bool speedLimited,
               float dt);

    // The engine braking of the last step: torque in N·m at the driven wheels against their
    // rolling (never negative).
    float engineBrakeTorque() const { return engineBrake_; }

    // The curve's share of engineTorque at `rpm`.
    static float CurveAt(const DrivetrainSettings& s, float rpm);

private:
    float Ratio(const DrivetrainSettings& s) const;

    int gear_ = 0;
    bool reverse_ = false;
    float rpm_ = 0;
    float shiftTimer_ = 0;
    float holdTimer_ = 0;
    float engineBrake_ = 0;
};

}  // namespace tv
