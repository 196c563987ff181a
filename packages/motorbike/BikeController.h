#pragma once
// A drivable motorbike: a Rigidbody on the root and two WheelCollider objects, "Wheel_F" and
// "Wheel_R", under the child "Wheel Colliders", on Bullet's raycast vehicle like the cars. The
// rear wheel drives; the front wheel steers. A balance controller keeps the bike upright and,
// while it is ridden, leans it into its turns. With `activeControl` set the player's driving
// controls (DrivingInput) ride the bike; without it the bike brakes and stands.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "packages/vehicle/Drivetrain.h"
#include "packages/vehicle/EngineReadout.h"
#include "packages/vehicle/VehicleGauges.h"

#include <array>
#include <memory>

namespace tv {

class RaycastVehicle;
class Rigidbody;
class WheelCollider;

class BikeController : public Component,
                       public DrivetrainSettings,
                       public VehicleGauges,
                       public EngineReadout {
public:
    BikeController();
    ~BikeController() override;

    float maxSpeed = 160;     // km/h
    float brakeTorque = 700;  // N·m per wheel at full brake, as far as the bike can take it
    float maxSteerAngle = 28;
    float highSpeedSteerAngle = 6;
    float highSpeedSteerAngleAtSpeed = 110;
    float steerSpeed = 3;
    float maxLeanAngle = 32;  // degrees at full steering, once up to speed
    float leanAtSpeed = 40;   // km/h from which the full lean applies
    float balanceRate = 6;    // share of the gap to the wanted lean closed per second

    bool activeControl = false;
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0;

    float speed() const { return speed_; }  // km/h
    float lean() const;                     // degrees, positive leaning right
    float pitch() const;                    // degrees, positive nose up
    int currentGear() const { return drivetrain_.currentGear(); }
    Rigidbody* rigid() const;
    float GaugeSpeed() const override { return speed_; }
    std::string GaugeGear() const override;
    EngineReading ReadEngine() const override;
    WheelCollider* frontWheel() const { return wheels_[0].get(); }
    WheelCollider* rearWheel() const { return wheels_[1].get(); }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void VisitFields(FieldVisitor& v) const override;

    // The largest total brake force (N) that keeps the rear wheel on the ground: braking pitches
    // a bike forward about its front contact, and a short, tall bike goes over its front wheel
    // long before its tyres slide.
    float maxBrakeForce() const;

private:
    void Balance(float steerAngle);

    std::unique_ptr<RaycastVehicle> vehicle_;
    std::array<Ref<WheelCollider>, 2> wheels_;
    Drivetrain drivetrain_;
    float speed_ = 0;
    float steer_ = 0;
};

}  // namespace tv
