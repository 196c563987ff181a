/*
 * Turns the driven wheels' speed and the throttle into drive torque. Each Step keeps one order:
 * the engine rpm closes on its target, the shift timers run down, the automatic gearbox may change
 * gear, and last come the engine braking and the returned torque. Gear, direction, rpm and timers
 * carry over between steps, while the settings come in with each call.
 */
#include "packages/vehicle/Drivetrain.h"

#include <algorithm>
#include <cmath>

namespace tv {

void Drivetrain::Reset(const DrivetrainSettings& s) {
    gear_ = 0;
    reverse_ = false;
    rpm_ = s.minEngineRPM;
    shiftTimer_ = 0;
    holdTimer_ = 0;
    engineBrake_ = 0;
}

void Drivetrain::SetReverse(bool reverse) {
    // Setting the same direction again must keep the gear; only a real change drops to the first
    // one.
    if (reverse == reverse_) return;
    reverse_ = reverse;
    gear_ = 0;
}

void Drivetrain::ShiftTo(int gear, const DrivetrainSettings& s) {
    const int last = std::max(0, static_cast<int>(s.gearRatios.size()) - 1);
    const int g = std::clamp(gear, 0, last);
    // Asking for more than the last gear while in it ends here, so the drive is not cut again.
    if (g == gear_) return;
    gear_ = g;
    shiftTimer_ = s.gearShiftDelay;
    holdTimer_ = s.gearHoldTime;
}

float Drivetrain::Ratio(const DrivetrainSettings& s) const {
    if (reverse_) return -s.reverseGearRatio;
    if (s.gearRatios.empty()) return 0;
    return s.gearRatios[std::min<size_t>(gear_, s.gearRatios.size() - 1)];
}

float Drivetrain::CurveAt(const DrivetrainSettings& s, float rpm) {
    const auto& c = s.torqueCurve;
    if (c.empty()) return 1;
    if (rpm <= c.front().x) return c.front().y;
    for (size_t i = 1; i < c.size(); ++i) {
        if (rpm <= c[i].x) {
            const float span = c[i].x - c[i - 1].x;
            // On the default curve 3300 rpm lies 800/1700 = 0.47 of the way from 2500 to 4200, a
            // share of about 0.92.
            const float t = span > 0 ? (rpm - c[i - 1].x) / span : 1;
            return c[i - 1].y + (c[i].y - c[i - 1].y) * t;
        }
    }
    return c.back().y;
}

float Drivetrain::Step(const DrivetrainSettings& s, float wheelRPM, float throttle, bool nos,
                       bool speedLimited, float dt) {
    throttle = std::clamp(throttle, 0.f, 1.f);
    const float minRPM = std::max(0.f, s.minEngineRPM);
    const float maxRPM = std::max(minRPM + 1, s.maxEngineRPM);
    // Read before any shift below, so the whole step works with the gear it began in.
    const float ratio = Ratio(s);

    // Through the clutch the engine turns at the wheels' speed times the gearing; at a standstill
    // the slipping clutch lets it rev with the throttle instead of stalling.
    const float coupled = std::fabs(wheelRPM * ratio * s.finalDrive);
    const float launch = minRPM + throttle * 0.45f * (maxRPM - minRPM);
    const float target = std::clamp(std::max(coupled, launch), minRPM, maxRPM);
    // With dt 0.02 and inertia 0.25 the rpm closes 8% of the gap; the cap at 1 keeps a long step
    // from overshooting.
    const float follow = s.clutchInertia > 1e-3f ? std::min(1.f, dt / s.clutchInertia) : 1.f;
    rpm_ = std::clamp(rpm_ + (target - rpm_) * follow, minRPM, maxRPM);

    if (shiftTimer_ > 0) shiftTimer_ = std::max(0.f, shiftTimer_ - dt);
    if (holdTimer_ > 0) holdTimer_ = std::max(0.f, holdTimer_ - dt);
    if (s.automaticGear && !reverse_ && holdTimer_ <= 0) {
        const int last = static_cast<int>(s.gearRatios.size()) - 1;
        // Judged by the coupled rpm, not rpm_, so revving at a standstill does not shift up. With
        // the defaults this is above 6160 rpm.
        if (coupled > s.shiftUpAt * maxRPM && gear_ < last) {
            ShiftTo(gear_ + 1, s);
        } else if (gear_ > 0 && s.gearRatios[gear_] > 0) {
            // Shift down only if the lower gear would not shoot straight back up.
            const float lowerRPM = coupled * s.gearRatios[gear_ - 1] / s.gearRatios[gear_];
            if (coupled < s.shiftDownAt * maxRPM && lowerRPM < s.shiftUpAt * maxRPM * 0.9f)
                ShiftTo(gear_ - 1, s);
        }
    }

    // The closed throttle drags the wheels through the gears; the clutch opens at idle and while
    // the gear changes.
    const float engaged = minRPM > 0 ? std::clamp((coupled - minRPM) / minRPM, 0.f, 1.f) : 1.f;
    // At an idle of 900 the drag grows from none at 900 coupled rpm to full at 1800; with the
    // throttle closed in first gear that is 120 * 3.5 * 3.6 = 1512 N·m.
    engineBrake_ = shiftTimer_ > 0 ? 0.f
                                   : std::max(0.f, s.engineDrag) * (1 - throttle) * engaged *
                                         std::fabs(ratio * s.finalDrive);

    // rpm_ nears the limit by shares of the gap, so the margin of 1 rpm lets the cut take hold.
    if (shiftTimer_ > 0 || speedLimited || rpm_ >= maxRPM - 1) return 0;
    const float engine = s.engineTorque * CurveAt(s, rpm_) * throttle * (nos ? s.nosTorqueMultiplier : 1.f);
    return engine * ratio * s.finalDrive;
}

}  // namespace tv
