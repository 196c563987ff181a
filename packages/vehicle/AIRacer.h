#pragma once
// Drives a car (its CarController on the same object) round a waypoint container: steers at the
// current waypoint, keeps a speed that suits the bend ahead and the brake zone it is in, and
// backs out when it is stuck. It keeps the race progress the game ranks by: the current
// waypoint, the laps, the distance to the next waypoint, and the checkpoints the game counts
// through the trigger hooks.
//
// A car that comes no nearer its current waypoint for some seconds even after backing out, or lies on its side or
// roof, is put back upright on the last waypoint it passed.
//
// Progress: the current waypoint, brought to the car's height and seen from the car, is passed
// when it is nearer than nextWaypointPassRadius; passing the last one starts the next lap.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "packages/vehicle/HookList.h"

namespace tv {

class BrakeZone;
class CarController;
class Collider;
class WaypointsContainer;

class AIRacer : public Component {
public:
    Ref<WaypointsContainer> waypointsContainer;
    float nextWaypointPassRadius = 13;
    float targetSpeed = 130;  // km/h on the straight
    // The share of the target speed kept at a right-angle bend (linear in between).
    float cornerSpeedShare = 0.45f;

    // --- progress
    int currentWaypoint = 0;
    int lap = 0;
    int totalWaypointPassed = 0;
    float distanceToNextWaypoint = 0;
    // Checkpoint count and the last checkpoint, kept by the game through triggerHooks.
    int totalTouchedCol = 0;
    Ref<GameObject> lastTouchedCol;
    int recoveries = 0;                          // times put back on the route
    static constexpr float kRecoverLift = 0.5f;  // metres above the waypoint

    // Called for every trigger the car enters that is not a brake zone (the game counts its
    // checkpoints here).
    static HookList<void(AIRacer&, Collider&)>& triggerHooks();

    CarController* car() const { return car_.get(); }
    bool inBrakeZone() const { return bool(brakeZone_); }

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void VisitFields(FieldVisitor& v) const override;

private:
    void UpdateProgress();
    void Steer(float dt);
    void Recover(float dt);

    Ref<CarController> car_;
    Ref<BrakeZone> brakeZone_;
    float stuckTime_ = 0;
    float backingTime_ = 0;
    float lostTime_ = 0;
    int headwayWaypoint_ = -1;
    float headwayDistance_ = 0;
    float upsetTime_ = 0;
};

}  // namespace tv
