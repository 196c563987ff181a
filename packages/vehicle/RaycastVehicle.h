#pragma once
// The Bullet raycast vehicle behind a car or a bike: one suspension ray per wheel, tyre
// friction, drive and brake forces. The wheels' settings are read before every step, so their
// changes take effect at once; after every step each wheel's state (ground contact, slip, rpm,
// pose) is published to its WheelCollider. Bullet stays inside the .cpp file.
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <memory>
#include <span>
#include <vector>

namespace tv {

class Rigidbody;
class WheelCollider;

class RaycastVehicle {
public:
    // Per-wheel commands for the next step.
    struct WheelCommand {
        float driveForce = 0;  // N along the wheel's heading, negative backwards
        float brakeForce = 0;  // N opposing the wheel's rolling
        float steerAngle = 0;  // degrees, positive to the right
        float gripScale = 1;   // times the wheel's own grip (handbrake, traction assist)
        bool locked = false;   // the wheel does not turn (handbrake)
    };

    RaycastVehicle(Rigidbody& body, std::vector<Ref<WheelCollider>> wheels);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;

    // Casts the suspension rays and gives the body this step's suspension, tyre, drive and brake
    // impulses, with one command per wheel; the physics step that follows integrates them. Runs
    // from the owner's FixedUpdate, just before the step, with the wheels' current settings.
    // (Re)builds itself on the body's current Bullet body. False (nothing done) while the body is
    // not in the physics world or kinematic, or a wheel is gone.
    bool Step(std::span<const WheelCommand> commands, float rollInfluence, float dt);

    // Writes the state of the latest Step to the wheels and runs their ground-contact hooks;
    // does nothing when that step was already published.
    void Publish();
    // Moves the visible wheels.
    void UpdateModels() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
