/*
 * Turns a prop about its y axis every frame, swaying up to swingDegrees either way when that is
 * positive and otherwise spinning steadily.
 */
#include "content/scenes/maps/ParkingPropMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace maps {

void ParkingPropMotion::Update() {
    phase_ = std::fmod(phase_ + degreesPerSecond * tv::Time::deltaTime, 360.f);
    const float yaw = swingDegrees > 0 ? swingDegrees * std::sin(glm::radians(phase_)) : phase_;
    transform()->SetLocalEulerAngles({0, yaw, 0});
}

}  // namespace maps
