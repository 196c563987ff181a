#pragma once
// The player's driving controls, merged from every source: the keyboard (W/S/A/D and arrows,
// Space handbrake, Left Shift nitro), a game pad (left stick; A handbrake), the on-screen
// buttons ("Gas", "Brake", "Handbrake", "NOS", "Left", "Right" as virtual buttons), the tilt of
// the device or the on-screen steering wheel when those steering modes are on, and the
// automation's `drive` command, which holds its values until changed and wins while held.
//
// The two steering settings are global and choose one of three modes: tilt steering, the
// on-screen steering wheel, or (both off) the left and right buttons.
#include "engine/core/ProgramWide.h"

#include <optional>

namespace tv {

struct DriveValues {
    float throttle = 0;   // 0..1
    float brake = 0;      // 0..1
    float steer = 0;      // -1..1, positive right
    float handbrake = 0;  // 0..1
    bool nos = false;
};

class DrivingInput {
public:
    // The controls as they are held now.
    static DriveValues Read();

    // --- automation
    static void Hold(const DriveValues& v) { held_ = v; }
    static void Release() { held_ = std::nullopt; }

    // --- steering settings
    static void SetTiltSteering(bool on);
    static bool tiltSteering() { return tilt_; }
    static void SetSteeringWheel(bool on) { wheel_ = on; }
    static bool steeringWheel() { return wheel_; }
    // The on-screen steering wheel's turn, -1..1 (read while the wheel mode is on).
    static void SetSteeringWheelValue(float v);

private:
    static inline ProgramWide<std::optional<DriveValues>> held_{std::nullopt};
    static inline ProgramWide<bool> tilt_{false};
    static inline ProgramWide<bool> wheel_{false};
    static inline ProgramWide<float> wheelValue_{0.f};
};

}  // namespace tv
