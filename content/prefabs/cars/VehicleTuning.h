#pragma once
// The rules that turn a vehicle's description into controller settings, shared by the cars and
// the motorbikes.
#include "packages/vehicle/Drivetrain.h"

namespace tv::cars {

// The wheel grip of an ordinary road tyre; a vehicle's grip factor scales it.
inline constexpr float kRoadTyreGrip = 1.4f;

struct Springs {
    float spring;  // N/m per wheel
    float damper;  // N·s/m per wheel
};

// Springs that hold `mass` kg on `wheels` wheels at half of `travel` standing still, damped to
// three quarters of critical.
Springs SpringsFor(float mass, int wheels, float travel);

// The final drive that lets the top gear reach `topSpeed` km/h on wheels of `wheelRadius` metres
// just below the engine's limit.
float FinalDriveFor(const DrivetrainSettings& drivetrain, float topSpeed, float wheelRadius);

}  // namespace tv::cars
