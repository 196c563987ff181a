#pragma once
// A drivable car on Bullet's raycast vehicle. The car's root object carries this component and
// a Rigidbody; its four wheels are the WheelCollider objects "Wheel_FL", "Wheel_FR", "Wheel_BL"
// and "Wheel_BR" under the child "Wheel Colliders". Every tuning value below is read each
// physics step, so a change takes effect at once.
//
// When it wakes the controller sets up the chassis: it copies the car's active colliders under
// a new child "Colliders" (each copy named after its source + "(Clone)"; the sources are switched
// off) and hands every copy to colliderCopyHooks().
//
// Input: with `canControl` set the player's driving controls (DrivingInput) drive the car,
// unless `externalInput` says another component (the AI racer) writes the inputs. Without
// `canControl` the car brakes and holds.
#include "engine/core/Component.h"
#include "engine/core/ProgramWide.h"
#include "engine/math/Math.h"
#include "packages/vehicle/Drivetrain.h"
#include "packages/vehicle/EngineReadout.h"
#include "packages/vehicle/HookList.h"
#include "packages/vehicle/VehicleGauges.h"

#include <array>
#include <memory>

namespace tv {

class Collider;
class Rigidbody;
class WheelCollider;
class AudioSource;
struct Collision;
class RaycastVehicle;
class Skidmarks;

enum class WheelPosition { FL = 0, FR = 1, BL = 2, BR = 3 };

class CarController : public Component,
                      public DrivetrainSettings,
                      public VehicleGauges,
                      public EngineReadout {
public:
    CarController();
    ~CarController() override;

    // --- tuning (DrivetrainSettings adds the engine and gears)
    float maxSpeed = 220;          // km/h; no drive above it
    float maxReverseSpeed = 30;    // km/h; no drive backwards above it
    float brakeTorque = 1300;      // N·m per wheel at full brake
    float handbrakeTorque = 2500;  // N·m on each rear wheel
    // Rear grip while the handbrake is pulled (share of the tyres' own grip): lets the tail slide.
    float handbrakeGrip = 0.45f;
    float maxSteerAngle = 36;  // degrees at rest
    // Speed-sensitive steering for the player's controls: at speed full lock turns the wheels only
    // as far as this sideways acceleration asks for (m/s²), so the lock shrinks with the square of
    // the speed. A computer driver (`externalInput`) has maxSteerAngle at any speed.
    float fullLockAcceleration = 10;
    float steerSpeed = 4;  // share of full lock per second the wheels turn
    bool frontWheelDrive = false;
    bool rearWheelDrive = true;
    // Roll forces act this much lower than the contact points (0 = fully, 1 = none); keeps
    // the car from tipping in hard turns.
    float rollInfluence = 0.1f;
    // Steering assist: turns the velocity towards the heading (linear) and damps yaw spin
    // beyond what the steering asks for (angular). Traction assist: cuts drive and sideways
    // drift of the rear when it slides. 0 = off, 1 = strong.
    float steeringAssistLinearStrength = 0.1f;
    float steeringAssistAngularStrength = 0.1f;
    float tractionAssistStrength = 0.1f;
    // Downforce in newtons per (m/s)².
    float downforce = 1.5f;

    // --- nitro ("NOS")
    bool useNOS = true;
    float nosAmount = 100;      // 0..100
    float nosConsumption = 25;  // per second while burning
    float nosRegeneration = 5;  // per second while not

    // --- control
    bool canControl = false;
    bool externalInput = false;  // inputs are written by another component, not the player
    bool useSkidmarks = true;    // sliding wheels leave marks on the ground
    // Inputs of the current step: throttle and brake 0..1, steering -1..1 (positive right),
    // handbrake 0..1, nitro on/off. Written from DrivingInput when the player drives.
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float handbrakeInput = 0;
    bool boostInput = false;

    // Played on impacts when set (volume by impact speed).
    Ref<AudioSource> crashSound;

    // --- state
    float speed() const { return speed_; }  // km/h, never negative
    float forwardSpeed() const;             // m/s along the heading, negative backwards
    float engineRPM() const { return drivetrain_.engineRPM(); }
    int currentGear() const { return drivetrain_.currentGear(); }
    bool reversing() const { return drivetrain_.reversing(); }
    bool changingGear() const { return drivetrain_.changingGear(); }
    bool isBoosting() const { return boosting_; }
    Rigidbody* rigid() const;
    WheelCollider* wheel(WheelPosition p) const;
    // Empty while the car has no wheel under that name.
    const std::array<Ref<WheelCollider>, 4>& wheels() const { return wheels_; }

    // Degrees the front wheels turn at full lock at `kmh`: maxSteerAngle when slow, less at speed.
    float SteerLock(float kmh) const;

    float GaugeSpeed() const override { return speed_; }
    std::string GaugeGear() const override;
    EngineReading ReadEngine() const override;

    // --- operations
    // The gear selector ("Gear" button): toggles between drive and reverse while the car is
    // (nearly) at rest. In the selected reverse the throttle drives backwards. Without the
    // selector, holding the brake for a moment at rest also reverses, and then the brake drives
    // backwards until the throttle is pressed at rest.
    void ToggleReverse();

    // True while the player's car slides: the rear right wheel's sideways slip at its ground
    // contact exceeds 0.25 in magnitude. Written by the car the player drives.
    static inline ProgramWide<bool> isDrifting{false};
    static constexpr float kDriftSlip = 0.25f;

    // Game additions, for every car. Collision hooks run at the start of the car's own contact
    // handling; trigger hooks when one of its colliders enters a trigger; copy hooks once for
    // every collider copy of the chassis set-up. Add returns the id that Remove takes.
    static HookList<void(CarController&, const Collision&)>& collisionHooks();
    static HookList<void(CarController&, Collider&)>& triggerHooks();
    static HookList<void(GameObject& copy)>& colliderCopyHooks();

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnTriggerEnter(Collider& other) override;
    void VisitFields(FieldVisitor& v) const override;

private:
    void FindWheels();
    void ReadInputs();
    // Drive and brake pedal after the reverse logic.
    void ChooseDirection(float& drive, float& brake, float dt);
    float SteerAngle(float dt);
    // While the rear wheels slide beyond kDriftSlip: degrees between the car's heading (either
    // way) and where it travels, positive when it travels to the right of it; else 0.
    float TailSlide() const;
    // The larger sideways slip of the two rear wheels.
    float RearSlip() const;
    void ApplyAssists(float steerAngle, float dt);
    void HoldOnSlope();
    // `driven`: the player drove this car in this step.
    void UpdateDrifting(bool driven);
    void LeaveSkidmarks();

    // The car that set isDrifting; it clears the flag when it stops being driven.
    static inline ProgramWide<const CarController*> drifter_{nullptr};

    std::unique_ptr<RaycastVehicle> vehicle_;
    std::array<Ref<WheelCollider>, 4> wheels_;
    Drivetrain drivetrain_;
    float wheelbase_ = 2.5f;
    float speed_ = 0;
    float steer_ = 0;  // smoothed steering, -1..1
    bool boosting_ = false;
    bool selectorReverse_ = false;  // reverse chosen with ToggleReverse
    float brakeAtRest_ = 0;         // seconds the brake has been held with the car standing
    Ref<Skidmarks> skidmarks_;
    std::array<int, 4> skidSection_{-1, -1, -1, -1};
};

}  // namespace tv
