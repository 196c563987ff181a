#include "packages/vehicle/AIRacer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/BrakeZone.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/WaypointsContainer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

namespace {
constexpr float kStuckSpeed = 3;     // km/h
constexpr float kStuckAfter = 1.5f;  // seconds of full throttle without moving
constexpr float kBackFor = 1.2f;     // seconds of reversing out
// A car that has come no nearer its current waypoint for this long (backing out did not free
// it), or has lain on its side or roof for kUpsetFor, goes back onto the route.
constexpr float kLostAfter = 6;
constexpr float kUpsetFor = 2;
constexpr float kUpsetUp = 0.3f;  // the car's up axis below this share of the world's up: upset
}  // namespace

HookList<void(AIRacer&, Collider&)>& AIRacer::triggerHooks() {
    static HookList<void(AIRacer&, Collider&)> hooks;
    return hooks;
}

void AIRacer::Awake() {
    car_ = GetComponent<CarController>();
    if (car_) car_->externalInput = true;
}

void AIRacer::UpdateProgress() {
    WaypointsContainer* route = waypointsContainer.get();
    if (!route || route->count() == 0) return;
    const Transform& t = *transform();
    Vector3 w = route->position(currentWaypoint);
    w.y = t.position().y;
    if (glm::length(t.InverseTransformPoint(w)) < nextWaypointPassRadius) {
        ++currentWaypoint;
        ++totalWaypointPassed;
        if (currentWaypoint >= route->count()) {
            currentWaypoint = 0;
            ++lap;
        }
    }
    distanceToNextWaypoint = Distance(t.position(), route->position(currentWaypoint));
}

void AIRacer::Steer(float dt) {
    CarController& c = *car_;
    WaypointsContainer* route = waypointsContainer.get();
    if (!route || route->count() == 0) {
        c.throttleInput = 0;
        c.brakeInput = 1;
        return;
    }
    const Vector3 local = transform()->InverseTransformPoint(route->position(currentWaypoint));
    const float angle = std::atan2(local.x, local.z) * 180 / std::numbers::pi_v<float>;

    if (backingTime_ > 0) {
        // Backing out of a wall: reverse with the wheels turned the other way.
        backingTime_ -= dt;
        c.throttleInput = 0;
        c.brakeInput = 1;
        c.steerInput = angle > 0 ? -1.f : 1.f;
        return;
    }
    c.steerInput = std::clamp(angle / std::max(1.f, c.maxSteerAngle), -1.f, 1.f);
    const float bend = std::clamp(std::fabs(angle) / 90, 0.f, 1.f);
    float limit = std::min(targetSpeed, c.maxSpeed) * (1 - bend * (1 - cornerSpeedShare));
    if (BrakeZone* z = brakeZone_.get()) limit = std::min(limit, z->targetSpeed);
    const float speed = c.speed();
    const bool forward = c.forwardSpeed() >= -0.5f;
    c.throttleInput = speed < limit ? 1.f : 0.f;
    c.brakeInput = forward && speed > limit + 8 ? 1.f : 0.f;
    if (c.reversing()) {
        // Left over from backing out: the throttle takes the car forward again.
        c.throttleInput = 1;
        c.brakeInput = 0;
    }
    stuckTime_ = c.canControl && c.throttleInput > 0 && speed < kStuckSpeed ? stuckTime_ + dt : 0.f;
    if (stuckTime_ > kStuckAfter) {
        stuckTime_ = 0;
        backingTime_ = kBackFor;
    }
}

void AIRacer::Recover(float dt) {
    WaypointsContainer* route = waypointsContainer.get();
    CarController& c = *car_;
    if (!route || route->count() == 0 || !c.canControl) {
        lostTime_ = upsetTime_ = 0;
        return;
    }
    // Headway: getting a metre nearer the current waypoint than ever before (or passing it).
    if (currentWaypoint != headwayWaypoint_ || distanceToNextWaypoint < headwayDistance_ - 1) {
        headwayWaypoint_ = currentWaypoint;
        headwayDistance_ = distanceToNextWaypoint;
        lostTime_ = 0;
    } else {
        lostTime_ += dt;
    }
    upsetTime_ = transform()->up().y < kUpsetUp ? upsetTime_ + dt : 0.f;
    if (lostTime_ < kLostAfter && upsetTime_ < kUpsetFor) return;
    lostTime_ = upsetTime_ = backingTime_ = stuckTime_ = 0;
    headwayWaypoint_ = -1;
    // Upright on the last waypoint passed, facing the current one.
    const Vector3 from = route->position(currentWaypoint - 1), to = route->position(currentWaypoint);
    const Vector3 ahead{to.x - from.x, 0, to.z - from.z};
    const Quaternion facing = glm::length(ahead) > 0.01f ? LookRotation(ahead) : transform()->rotation();
    if (Rigidbody* body = c.rigid()) {
        body->Teleport(from + Vector3{0, kRecoverLift, 0}, facing);
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
    ++recoveries;
}

void AIRacer::FixedUpdate() {
    if (!car_) return;
    car_->externalInput = true;
    UpdateProgress();
    Steer(Time::deltaTime);
    Recover(Time::deltaTime);
}

void AIRacer::OnTriggerEnter(Collider& other) {
    if (auto* zone = other.GetComponent<BrakeZone>()) {
        brakeZone_ = zone;
        return;
    }
    triggerHooks()(*this, other);
}

void AIRacer::OnTriggerExit(Collider& other) {
    if (brakeZone_ && other.GetComponent<BrakeZone>() == brakeZone_.get()) brakeZone_.reset();
}

void AIRacer::VisitFields(FieldVisitor& v) const {
    v.Field("currentWaypoint", currentWaypoint);
    v.Field("lap", lap);
    v.Field("distanceToNextWaypoint", distanceToNextWaypoint);
    v.Field("totalTouchedCol", totalTouchedCol);
    v.Field("recoveries", recoveries);
}

}  // namespace tv
