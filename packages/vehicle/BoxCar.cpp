/*
 * Builds a four-wheeled box vehicle from a fixed shape, adds a cabin and puts a CarController on
 * the root. The wheel names must match those the controller looks up, or it gets no RaycastVehicle
 * and does not drive.
 */
#include "packages/vehicle/BoxCar.h"

#include "engine/core/GameObject.h"
#include "packages/vehicle/BoxVehicle.h"
#include "packages/vehicle/CarController.h"

namespace tv {

namespace {

// Half distances from the root: the wheels stand 1.6 m apart across the car and the axles 2.7 m
// apart.
constexpr float kTrack = 0.8f, kAxle = 1.35f;
constexpr BoxWheel kWheels[] = {{"Wheel_FL", -kTrack, kAxle},
                                {"Wheel_FR", kTrack, kAxle},
                                {"Wheel_BL", -kTrack, -kAxle},
                                {"Wheel_BR", kTrack, -kAxle}};
constexpr BoxVehicleShape kShape{.mass = 1200,
                                 .centerOfMass = {0, 0.35f, 0.1f},
                                 .bodyName = "Body",
                                 .bodySize = {1.8f, 0.55f, 4.2f},
                                 .bodyHeight = 0.62f,
                                 .wheelRadius = 0.34f,
                                 .tyreWidth = 0.26f,
                                 .wheels = kWheels};

}  // namespace

CarController* BuildBoxCar(const std::string& name, const Vector3& position, float yawDegrees,
                           const Color& paint, Transform* parent) {
    const BoxVehicle car = BuildBoxVehicle(kShape, name, position, yawDegrees, paint, parent);
    // The offset is from the body's centre: the cabin's underside is at 0.62 + 0.5 - 0.225 = 0.895
    // m, exactly the body's top at 0.62 + 0.275. It is visible only and adds no collider.
    AddBoxPart("Cabin", car.body->transform(), {0, 0.5f, -0.3f}, {1.6f, 0.45f, 2.f},
               Color{0.15f, 0.18f, 0.22f});
    return car.root->AddComponent<CarController>();
}

}  // namespace tv
