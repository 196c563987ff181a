#include "packages/motorbike/BikeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/DrivingInput.h"
#include "packages/vehicle/RaycastVehicle.h"
#include "packages/vehicle/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tv {

namespace {
constexpr const char* kWheelNames[2] = {"Wheel_F", "Wheel_R"};
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
// Braking stays this far below the deceleration that lifts the rear wheel: the fork dives as
// the brakes bite, which brings the centre of mass forward over the front contact.
constexpr float kBrakeShareOfTipping = 0.6f;
}  // namespace

BikeController::BikeController() {
    engineTorque = 90;
    gearRatios = {2.8f, 2.f, 1.6f, 1.3f, 1.1f, 0.95f};
    finalDrive = 2.9f;
    maxEngineRPM = 10000;
    minEngineRPM = 1200;
    torqueCurve = {{1200, 0.5f}, {4000, 0.8f}, {7500, 1.f}, {10000, 0.8f}};
    engineDrag = 9;  // a light engine's braking: a bike lifting off slows about as a car does
}
BikeController::~BikeController() = default;

Rigidbody* BikeController::rigid() const { return GetComponent<Rigidbody>(); }

std::string BikeController::GaugeGear() const {
    return speed_ < 1 && throttleInput <= 0 ? "N" : std::to_string(currentGear() + 1);
}

float BikeController::lean() const {
    // The bike's right axis dips below the horizon as it leans right.
    return -std::asin(std::clamp(transform()->right().y, -1.f, 1.f)) * kDegrees;
}

float BikeController::pitch() const {
    return std::asin(std::clamp(transform()->forward().y, -1.f, 1.f)) * kDegrees;
}

void BikeController::Awake() {
    for (int i = 0; i < 2; ++i) wheels_[i] = WheelCollider::Find(*this, kWheelNames[i]);
    drivetrain_.Reset(*this);
    Rigidbody* rb = rigid();
    if (!rb) {
        Log::Error("{}: a bike needs a Rigidbody on its root", name());
        return;
    }
    if (wheels_[0] && wheels_[1])
        vehicle_ = std::make_unique<RaycastVehicle>(
            *rb, std::vector<Ref<WheelCollider>>(wheels_.begin(), wheels_.end()));
}

void BikeController::FixedUpdate() {
    Rigidbody* rb = rigid();
    if (!vehicle_ || !rb || !wheels_[0] || !wheels_[1]) return;
    const float dt = Time::deltaTime;
    speed_ = glm::length(rb->velocity()) * 3.6f;
    if (activeControl) {
        const DriveValues v = DrivingInput::Read();
        throttleInput = v.throttle;
        brakeInput = std::max(v.brake, v.handbrake);
        steerInput = v.steer;
    }
    const float throttle = activeControl ? std::clamp(throttleInput, 0.f, 1.f) : 0.f;
    const float pedal = activeControl ? std::clamp(brakeInput, 0.f, 1.f) : 1.f;
    const float torque = drivetrain_.Step(*this, rearWheel()->rpm(), throttle, false, speed_ >= maxSpeed, dt);

    steer_ = MoveTowards(steer_, activeControl ? std::clamp(steerInput, -1.f, 1.f) : 0.f, steerSpeed * dt);
    const float t = std::clamp(speed_ / std::max(1.f, highSpeedSteerAngleAtSpeed), 0.f, 1.f);
    const float steerAngle = steer_ * (maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * t);

    std::array<RaycastVehicle::WheelCommand, 2> commands;
    commands[0].steerAngle = steerAngle;
    float braking = 0;
    for (int i = 0; i < 2; ++i) {
        commands[i].brakeForce = pedal * brakeTorque / std::max(0.05f, wheels_[i]->radius);
        braking += commands[i].brakeForce;
    }
    if (const float most = maxBrakeForce(); braking > most)
        for (auto& c : commands) c.brakeForce *= most / braking;
    if (pedal < 0.05f) commands[1].driveForce = torque / std::max(0.05f, rearWheel()->radius);
    commands[1].brakeForce += drivetrain_.engineBrakeTorque() / std::max(0.05f, rearWheel()->radius);
    Balance(steerAngle);
    // Side forces act at the centre of mass: a bike's roll is the balance controller's.
    if (!vehicle_->Step(commands, 0.f, dt)) return;
    vehicle_->Publish();
}

float BikeController::maxBrakeForce() const {
    const Rigidbody* rb = rigid();
    const WheelCollider* front = frontWheel();
    constexpr float kNoLimit = std::numeric_limits<float>::infinity();
    if (!rb || !front) return kNoLimit;
    // In the bike's frame: how far the centre of mass sits behind and above the front contact.
    const Vector3 com = rb->centerOfMass();
    const Vector3 axle = transform()->InverseTransformPoint(front->transform()->position());
    const float behind = axle.z - com.z, above = com.y - (axle.y - front->radius);
    // A centre of mass at ground level has no lever to tip the bike; one ahead of the front
    // wheel tips it whatever the brakes do.
    if (behind <= 0 || above <= 0) return kNoLimit;
    return kBrakeShareOfTipping * rb->mass() * -PhysicsWorld::Get().gravity().y * behind / above;
}

void BikeController::Balance(float steerAngle) {
    Rigidbody* rb = rigid();
    const Vector3 fwd = transform()->forward();
    // Lean into the turn as a rider does, more the faster the bike goes.
    const float share = std::clamp(speed_ / std::max(1.f, leanAtSpeed), 0.f, 1.f);
    const float target = maxSteerAngle > 0 ? steerAngle / maxSteerAngle * maxLeanAngle * share : 0.f;
    // The roll rate is set outright, closing the gap to the target lean at balanceRate: two
    // wheels in line give no roll support of their own, so pushing against the tyres would fight
    // the suspension. Leaning right is a turn about the forward axis by a negative angle.
    const Vector3 w = rb->angularVelocity();
    const float rate = -((target - lean()) / kDegrees) * balanceRate;
    rb->SetAngularVelocity(w + fwd * (rate - glm::dot(w, fwd)));
}

void BikeController::Update() {
    if (vehicle_) vehicle_->UpdateModels();
}

void BikeController::VisitFields(FieldVisitor& v) const {
    v.Field("speed", speed_);
    v.Field("activeControl", activeControl);
    v.Field("lean", lean());
    v.Field("pitch", pitch());
    v.Field("currentGear", currentGear());
}

EngineReading BikeController::ReadEngine() const {
    return {drivetrain_.engineRPM(), minEngineRPM, maxEngineRPM,
            activeControl ? std::clamp(throttleInput, 0.f, 1.f) : 0.f, drivetrain_.changingGear(), activeControl};
}

}  // namespace tv
