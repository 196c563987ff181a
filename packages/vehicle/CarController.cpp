/*
 * Turns driver inputs into wheel commands for a RaycastVehicle once per fixed step. The step
 * measures the speed, reads the inputs, settles the direction of travel, runs the drivetrain, and
 * fills in steering, drive and brake forces for each wheel. Assists and downforce then act on the
 * Rigidbody before the vehicle steps, and drift state and skid marks follow from the result.
 * Nothing drives unless Awake found a Rigidbody and all four wheels. Inputs come from the player's
 * controls, or from another component when externalInput is set.
 */
#include "packages/vehicle/CarController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/ChassisColliders.h"
#include "packages/vehicle/DrivingInput.h"
#include "packages/vehicle/RaycastVehicle.h"
#include "packages/vehicle/Skidmarks.h"
#include "packages/vehicle/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

namespace {

constexpr const char* kWheelNames[4] = {"Wheel_FL", "Wheel_FR", "Wheel_BL", "Wheel_BR"};
constexpr float kAtRest = 1.5f;        // m/s below which the car may change direction
constexpr float kStanding = 0.5f;      // m/s below which the car stands
constexpr float kReverseAfter = 0.3f;  // seconds of brake at a standstill before reversing
constexpr float kReverseCeiling = 40;  // km/h: no reverse tuning drives backwards faster

}  // namespace

CarController::CarController() = default;
CarController::~CarController() = default;

// The list is created on first use and shared by all cars; the car concerned is passed to each
// hook.
HookList<void(CarController&, const Collision&)>& CarController::collisionHooks() {
    static HookList<void(CarController&, const Collision&)> hooks;
    return hooks;
}
HookList<void(CarController&, Collider&)>& CarController::triggerHooks() {
    static HookList<void(CarController&, Collider&)> hooks;
    return hooks;
}
HookList<void(GameObject&)>& CarController::colliderCopyHooks() {
    static HookList<void(GameObject&)> hooks;
    return hooks;
}

Rigidbody* CarController::rigid() const { return GetComponent<Rigidbody>(); }

WheelCollider* CarController::wheel(WheelPosition p) const { return wheels_[static_cast<int>(p)].get(); }

// Signed, in m/s, negative when rolling backwards; speed_ is in km/h and has no sign.
float CarController::forwardSpeed() const {
    Rigidbody* rb = rigid();
    return rb ? glm::dot(rb->velocity(), transform()->forward()) : 0.f;
}

void CarController::FindWheels() {
    for (int i = 0; i < 4; ++i) wheels_[i] = WheelCollider::Find(*this, kWheelNames[i]);
    if (wheels_[0] && wheels_[2]) {
        const Vector3 f = transform()->InverseTransformPoint(wheels_[0]->transform()->position());
        const Vector3 b = transform()->InverseTransformPoint(wheels_[2]->transform()->position());
        // Measured along the car between the left wheels, so axles at 1.35 and -1.35 give 2.7 m.
        // The floor keeps the yaw rate's division by the wheelbase finite.
        wheelbase_ = std::max(0.5f, std::fabs(f.z - b.z));
    }
}

void CarController::Awake() {
    FindWheels();
    ChassisColliders::Build(*gameObject(), colliderCopyHooks());
    drivetrain_.Reset(*this);
    Rigidbody* rb = rigid();
    if (!rb) {
        Log::Error("{}: a car needs a Rigidbody on its root", name());
        return;
    }
    // With a wheel absent vehicle_ stays null, and FixedUpdate returns before it touches the
    // wheels.
    if (std::all_of(wheels_.begin(), wheels_.end(), [](auto& w) { return bool(w); }))
        vehicle_ = std::make_unique<RaycastVehicle>(
            *rb, std::vector<Ref<WheelCollider>>(wheels_.begin(), wheels_.end()));
}

// A disabled car no longer updates its drift state, so a drift it had reported would otherwise
// stay on.
void CarController::OnDisable() { UpdateDrifting(false); }

std::string CarController::GaugeGear() const {
    if (reversing()) return "R";
    // Standing without throttle shows neutral, though the drivetrain is still in a gear. Gears
    // count from 0, hence the 1 added below.
    if (speed_ < 1 && throttleInput <= 0) return "N";
    return std::to_string(currentGear() + 1);
}

void CarController::ToggleReverse() {
    // Refused above 1.5 m/s (5.4 km/h) in either direction.
    if (std::fabs(forwardSpeed()) > kAtRest) return;
    selectorReverse_ = !drivetrain_.reversing();
    drivetrain_.SetReverse(selectorReverse_);
}

void CarController::ReadInputs() {
    // The input fields keep their last values here, which is how another component's values
    // survive when externalInput is set.
    if (!canControl || externalInput) return;
    const DriveValues v = DrivingInput::Read();
    throttleInput = v.throttle;
    brakeInput = v.brake;
    steerInput = v.steer;
    handbrakeInput = v.handbrake;
    boostInput = v.nos;
}

// Gives the drive and brake shares for this step and may change the drivetrain's direction.
// Reverse chosen by the selector keeps the pedals' meaning. Reverse reached by holding the brake
// swaps them: the brake pedal drives backwards and the throttle brakes.
void CarController::ChooseDirection(float& drive, float& brake, float dt) {
    const float throttle = std::clamp(throttleInput, 0.f, 1.f);
    const float pedal = std::clamp(brakeInput, 0.f, 1.f);
    const float v = forwardSpeed();
    if (selectorReverse_ && drivetrain_.reversing()) {
        drive = throttle;
        brake = pedal;
        return;
    }
    selectorReverse_ = false;
    const bool holding = pedal > 0.1f && throttle < 0.1f;
    // Counts only while the brake alone is held and the car stands; any break restarts it, so
    // braking to a stop does not at once become reversing.
    brakeAtRest_ = holding && std::fabs(v) < kStanding ? brakeAtRest_ + dt : 0.f;
    if (!drivetrain_.reversing() && brakeAtRest_ >= kReverseAfter) drivetrain_.SetReverse(true);
    // At -3 m/s the throttle still brakes; once the car is slower than 1.5 m/s backwards, the same
    // throttle selects forward.
    if (drivetrain_.reversing() && throttle > 0.1f && v > -kAtRest) drivetrain_.SetReverse(false);
    drive = drivetrain_.reversing() ? pedal : throttle;
    brake = drivetrain_.reversing() ? throttle : pedal;
}

// Solves that relation for the angle. With an allowed 8 m/s² and a 2.7 m wheelbase, 72 km/h (20
// m/s) gives atan(21.6 / 400), about 3 degrees, while 18 km/h gives about 41, so maxSteerAngle is
// likely to decide there.
float CarController::SteerLock(float kmh) const {
    // A turn of radius r = wheelbase / tan(angle) at speed v pulls v² / r sideways.
    const float v = kmh / 3.6f;
    // Also keeps the division by v² away from zero.
    if (v < 0.1f) return maxSteerAngle;
    const float angle = std::atan(std::max(0.f, fullLockAcceleration) * wheelbase_ / (v * v)) * 180 /
                        std::numbers::pi_v<float>;
    return std::min(maxSteerAngle, angle);
}

float CarController::SteerAngle(float dt) {
    const float target = canControl ? std::clamp(steerInput, -1.f, 1.f) : 0.f;
    // The wheels approach the wanted steering at steerSpeed per second, so a key press does not
    // turn them at once. Without control they return to the centre.
    steer_ = MoveTowards(steer_, target, std::max(0.f, steerSpeed) * dt);
    // A computer driver turns the wheels as far as it asks; the player's lock shrinks with speed.
    if (externalInput) return steer_ * maxSteerAngle;
    // While the tail slides, steering into the slide (the way the car travels off its heading)
    // may turn the wheels as far as the car slides, so the slide can be caught.
    const float slide = TailSlide();
    // Only steering of the same sign as the slide gets the extra angle; steering away from it
    // keeps the normal lock.
    const float catching = steer_ * slide > 0 ? std::fabs(slide) : 0.f;
    // Half linear, half square: a small input makes a smaller correction still, full is full.
    const float shaped = steer_ * (0.5f + 0.5f * std::fabs(steer_));
    // Half input gives 0.5 × 0.75 = 0.375 of the lock. A 3 degree lock with a 20 degree slide
    // opens to 23, never beyond maxSteerAngle.
    return shaped * std::min(maxSteerAngle, SteerLock(speed_) + catching);
}

// Needs both rear wheels to exist; FixedUpdate checks that before anything here calls it.
float CarController::RearSlip() const {
    return std::max(std::fabs(wheels_[2]->sidewaysSlip()), std::fabs(wheels_[3]->sidewaysSlip()));
}

float CarController::TailSlide() const {
    const Rigidbody* rb = rigid();
    if (!rb || speed_ < 5 || RearSlip() <= kDriftSlip) return 0;
    const Vector3 v = rb->velocity();
    const float along = glm::dot(v, transform()->forward()), across = glm::dot(v, transform()->right());
    // Degrees, positive when the car travels to the right of its heading: 10 m/s along and 5 m/s
    // to the right give about 27. The absolute value keeps the result within 90 degrees either way
    // when rolling backwards.
    return std::atan2(across, std::fabs(along)) * 180 / std::numbers::pi_v<float>;
}

void CarController::FixedUpdate() {
    Rigidbody* rb = rigid();
    if (!vehicle_ || !rb) return;
    for (auto& w : wheels_)
        if (!w) return;  // a wheel was destroyed: the car can't drive any more
    const float dt = Time::deltaTime;
    // Set before the rest, because the steering, assists, downforce and slope hold all read it.
    speed_ = glm::length(rb->velocity()) * 3.6f;
    ReadInputs();

    // These defaults stand when canControl is off: no drive, full brake and full handbrake.
    float drive = 0, pedal = 1, handbrake = 1;
    if (canControl) {
        ChooseDirection(drive, pedal, dt);
        handbrake = std::clamp(handbrakeInput, 0.f, 1.f);
    }
    boosting_ = canControl && useNOS && boostInput && nosAmount > 0 && drive > 0 && !drivetrain_.reversing();
    nosAmount = std::clamp(nosAmount + (boosting_ ? -nosConsumption : nosRegeneration) * dt, 0.f, 100.f);

    // Engine: the driven wheels' mean rpm in, their total torque out.
    std::array<bool, 4> driven{frontWheelDrive, frontWheelDrive, rearWheelDrive, rearWheelDrive};
    // With neither axle chosen all four wheels drive, so drivenCount cannot be 0 in the divisions
    // below.
    if (!frontWheelDrive && !rearWheelDrive) driven = {true, true, true, true};
    float rpmSum = 0;
    int drivenCount = 0;
    for (int i = 0; i < 4; ++i)
        if (driven[i]) rpmSum += wheels_[i]->rpm(), ++drivenCount;
    const float limit = drivetrain_.reversing() ? std::min(maxReverseSpeed, kReverseCeiling) : maxSpeed;
    // At the limit the drivetrain is told so. The result is then cut by rear slip: strength 0.5 at
    // slip 0.3 takes off 0.5 × 0.2 × 4 = 40%, and at least a tenth is left.
    float torque = drivetrain_.Step(*this, rpmSum / drivenCount, drive, boosting_, speed_ >= limit, dt);
    // Traction assist: less drive while the rear slides sideways.
    torque *= 1 - std::clamp(tractionAssistStrength * std::max(0.f, RearSlip() - 0.1f) * 4, 0.f, 0.9f);

    const float steerAngle = SteerAngle(dt);
    std::array<RaycastVehicle::WheelCommand, 4> commands;
    for (int i = 0; i < 4; ++i) {
        const WheelCollider& w = *wheels_[i];
        const float r = std::max(0.05f, w.radius);
        auto& c = commands[i];
        const bool rear = i >= 2;
        if (!rear) c.steerAngle = steerAngle;
        // Torque becomes force at the tyre: 600 N·m over two driven wheels of 0.34 m is about 882
        // N each. Any real braking cuts the drive, so the two do not work against each other.
        if (driven[i] && pedal < 0.05f) c.driveForce = torque / drivenCount / r;
        c.brakeForce = pedal * brakeTorque / r;
        if (driven[i]) c.brakeForce += drivetrain_.engineBrakeTorque() / drivenCount / r;
        if (rear && handbrake > 0) {
            c.brakeForce += handbrake * handbrakeTorque / r;
            // A pulled handbrake lets the tail slide; a parked car keeps its full grip.
            if (canControl) c.gripScale = 1 + (handbrakeGrip - 1) * handbrake;
            c.locked = handbrake > 0.5f;
            c.driveForce = 0;
        }
    }
    // Runs before the vehicle steps, so it sees the wheel contacts from before this step, and its
    // velocity changes are in place for the step.
    ApplyAssists(steerAngle, dt);
    if (pedal >= 0.99f) HoldOnSlope();
    // Dividing by 12.96 (3.6²) turns squared km/h into squared m/s: 72 km/h counts as 400.
    if (downforce > 0) rb->AddForce(-transform()->up() * downforce * speed_ * speed_ / 12.96f);
    const bool stepped = vehicle_->Step(commands, rollInfluence, dt);
    if (stepped) vehicle_->Publish();
    UpdateDrifting(stepped && canControl && !externalInput);
    if (stepped) LeaveSkidmarks();
}

void CarController::LeaveSkidmarks() {
    for (int i = 0; i < 4; ++i) {
        const WheelCollider& w = *wheels_[i];
        // How far beyond the tyre's grip it slides, sideways or along.
        const float slide =
            std::max(std::fabs(w.sidewaysSlip()) - kDriftSlip, std::fabs(w.forwardSlip()) - 0.5f);
        if (!useSkidmarks || !w.isGrounded() || slide <= 0) {
            // -1 ends the strip, so the next slide starts a new one instead of joining up across
            // the gap.
            skidSection_[i] = -1;
            continue;
        }
        if (!skidmarks_) skidmarks_ = Skidmarks::Get();
        const WheelHit& hit = w.state().hit;
        // The returned section is handed back on the next step to continue the strip. A forward
        // slip of 0.6 is 0.1 beyond the limit and marks at 0.5 strength; 0.35 beyond reaches full.
        skidSection_[i] =
            skidmarks_->AddSkidMark(hit.point, hit.normal, std::min(1.f, slide * 2 + 0.3f), skidSection_[i]);
    }
}

void CarController::ApplyAssists(float steerAngle, float dt) {
    Rigidbody* rb = rigid();
    int grounded = 0;
    for (auto& w : wheels_) grounded += w->isGrounded() ? 1 : 0;
    // With fewer than two wheels down the car is left to its own motion, so the assists do not
    // steer it in the air.
    if (grounded < 2 || speed_ < 5) return;
    const Vector3 up = transform()->up();
    const Vector3 v = rb->velocity();
    // The part of the velocity along the car's up axis is set aside and added back unchanged, so
    // the assist does not affect jumps or suspension travel.
    const Vector3 along = up * glm::dot(v, up);
    const Vector3 flat = v - along;
    const Vector3 heading = Normalized(transform()->forward() - up * glm::dot(transform()->forward(), up));
    // Linear: the velocity turns towards the heading (or away from it when reversing).
    const float dir = glm::dot(flat, heading) >= 0 ? 1.f : -1.f;
    const float k = std::clamp(steeringAssistLinearStrength * dt * 2.5f, 0.f, 1.f);
    // Blends towards a vector of the same length along the heading; a partial blend also costs a
    // little speed when the car slides.
    const Vector3 turned = flat + (heading * dir * glm::length(flat) - flat) * k;
    rb->SetVelocity(turned + along);
    // Angular: the yaw rate eases to what the steering asks for at this speed.
    const Vector3 w = rb->angularVelocity();
    const float yaw = glm::dot(w, up);
    // The yaw rate of a car rolling without slip: 10 m/s, a 2.7 m wheelbase and 10 degrees give
    // about 0.65 rad/s. The signed speed turns it round in reverse.
    const float wanted =
        forwardSpeed() / wheelbase_ * std::tan(steerAngle * std::numbers::pi_v<float> / 180.f);
    const float a = std::clamp(steeringAssistAngularStrength * dt * 5, 0.f, 1.f);
    rb->SetAngularVelocity(w + up * ((wanted - yaw) * a));
}

void CarController::HoldOnSlope() {
    // Braked wheels stop the car's rolling only after each step has let gravity move it a
    // little, so a car braking at rest on a slope would creep; the pull down the slope is taken
    // off instead, as a stationary tyre's grip does.
    if (speed_ > 1) return;
    Vector3 normal{0, 0, 0};
    int grounded = 0;
    for (auto& w : wheels_)
        if (w->isGrounded()) normal += w->state().hit.normal, ++grounded;
    // Three contacts are needed for the averaged normal to stand for the slope under the car.
    if (grounded < 3) return;
    normal = Normalized(normal);
    const Vector3 g = PhysicsWorld::Get().gravity();
    Rigidbody* rb = rigid();
    // Takes gravity without its part along the normal and pushes the opposite way: a 1200 kg car
    // on a 10 degree slope under 9.81 m/s² needs about 2040 N. On level ground the force is zero.
    rb->AddForce(-(g - normal * glm::dot(g, normal)) * rb->mass());
}

void CarController::UpdateDrifting(bool driven) {
    if (!driven) {
        // Only the car that reported the drift clears it, so a car that is not player-driven
        // leaves another's drift alone.
        if (drifter_.get() == this) {
            isDrifting = false;
            drifter_ = nullptr;
        }
        return;
    }
    const WheelCollider* rr = wheels_[static_cast<int>(WheelPosition::BR)].get();
    // The right rear wheel alone decides.
    isDrifting = rr && rr->isGrounded() && std::fabs(rr->sidewaysSlip()) > kDriftSlip;
    drifter_ = isDrifting ? this : nullptr;
}

void CarController::Update() {
    if (vehicle_) vehicle_->UpdateModels();
}

void CarController::OnCollisionEnter(const Collision& c) {
    // Hooks hear of every contact; the sound needs an impact above 2 m/s, and its volume grows to
    // full at 20, so 10 m/s plays at half.
    collisionHooks()(*this, c);
    const float impact = glm::length(c.relativeVelocity);
    if (AudioSource* s = crashSound.get(); s && s->clip() && impact > 2)
        s->PlayOneShot(s->clip(), std::clamp(impact / 20, 0.1f, 1.f));
}

void CarController::OnTriggerEnter(Collider& other) { triggerHooks()(*this, other); }

void CarController::VisitFields(FieldVisitor& v) const {
    v.Field("speed", speed_);
    v.Field("canControl", canControl);
    v.Field("engineRPM", engineRPM());
    v.Field("currentGear", currentGear());
    v.Field("reversing", reversing());
    v.Field("throttleInput", throttleInput);
    v.Field("brakeInput", brakeInput);
    v.Field("steerInput", steerInput);
    v.Field("handbrakeInput", handbrakeInput);
    v.Field("engineTorque", engineTorque);
    v.Field("brakeTorque", brakeTorque);
    v.Field("minEngineRPM", minEngineRPM);
    v.Field("maxSpeed", maxSpeed);
    v.Field("maxReverseSpeed", maxReverseSpeed);
    v.Field("clutchInertia", clutchInertia);
    v.Field("steeringAssistLinearStrength", steeringAssistLinearStrength);
    v.Field("steeringAssistAngularStrength", steeringAssistAngularStrength);
    v.Field("tractionAssistStrength", tractionAssistStrength);
    v.Field("nosAmount", nosAmount);
    v.Field("isDrifting", isDrifting.get());
}

EngineReading CarController::ReadEngine() const {
    // Without control the throttle reads 0, whatever value the input field still holds.
    return {engineRPM(), minEngineRPM, maxEngineRPM, canControl ? std::clamp(throttleInput, 0.f, 1.f) : 0.f,
            changingGear(), canControl};
}

}  // namespace tv
