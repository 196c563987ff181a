/*
 * Derives spring, damper and final drive values by plain arithmetic, without guarding against zero
 * divisors.
 */
#include "content/prefabs/cars/VehicleTuning.h"

#include <cmath>
#include <numbers>

namespace tv::cars {

Springs SpringsFor(float mass, int wheels, float travel) {
    const float load = mass / static_cast<float>(wheels);
    // For 1200 kg, 4 wheels and 0.2 m travel: 300 * 9.81 / 0.1 = 29430 N/m.
    const float spring = load * 9.81f / (travel * 0.5f);
    return {spring, 1.5f * std::sqrt(spring * load)};
}

float FinalDriveFor(const DrivetrainSettings& drivetrain, float topSpeed, float wheelRadius) {
    const float wheelRpm = topSpeed / 3.6f / (2 * std::numbers::pi_v<float> * wheelRadius) * 60;
    return 0.95f * drivetrain.maxEngineRPM / (wheelRpm * drivetrain.gearRatios.back());
}

}  // namespace tv::cars
