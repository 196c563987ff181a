/*
 * Builds a two-wheeled box vehicle from a fixed shape, adds a seat, retunes the wheels' springs
 * and grip, and puts a BikeController on the root. The shape fixes the geometry and mass, and
 * BuildBoxVehicle turns it into objects.
 */
#include "packages/motorbike/BoxBike.h"

#include "engine/core/GameObject.h"
#include "packages/motorbike/BikeController.h"
#include "packages/vehicle/BoxVehicle.h"
#include "packages/vehicle/WheelCollider.h"

namespace tv {

namespace {

// Half the wheelbase: the axles stand 1.44 m apart.
constexpr float kAxle = 0.72f;  // wheel centres before and behind the root
constexpr BoxWheel kWheels[] = {{"Wheel_F", 0, kAxle}, {"Wheel_R", 0, -kAxle}};
constexpr BoxVehicleShape kShape{.mass = 220,
                                 .centerOfMass = {0, 0.55f, 0},
                                 .bodyName = "BodyBike",
                                 .bodySize = {0.35f, 0.45f, 1.5f},
                                 .bodyHeight = 0.7f,
                                 .wheelRadius = 0.32f,
                                 .tyreWidth = 0.14f,
                                 .wheels = kWheels};

}  // namespace

BikeController* BuildBoxBike(const std::string& name, const Vector3& position, float yawDegrees,
                             const Color& paint, Transform* parent) {
    const BoxVehicle bike = BuildBoxVehicle(kShape, name, position, yawDegrees, paint, parent);
    // Placed from the body's centre, not the root: 0.7 + 0.28 puts the seat's centre 0.98 m above
    // the ground.
    AddBoxPart("Seat", bike.body->transform(), {0, 0.28f, -0.25f}, {0.3f, 0.1f, 0.6f},
               Color{0.1f, 0.1f, 0.1f});
    // A light bike on two wheels: softer springs than a car's, and more grip.
    for (WheelCollider* wc : bike.wheels) {
        wc->suspensionSpring = 16000;
        wc->suspensionDamper = 1800;
        wc->grip = 1.6f;
    }
    // Added last, when the Rigidbody and both tuned wheels are already there.
    return bike.root->AddComponent<BikeController>();
}

}  // namespace tv
