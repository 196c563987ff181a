/*
 * Tracks whether one wheel stands on water and supplies its paddle pose. Awake hooks into the
 * wheel collider: ground contacts set the flag that WaterDriving gathers from all wheels, and the
 * pose callback answers with the paddle pose only while WaterDriving reports the whole car in
 * water.
 */
#include "game/menu/WaterWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/menu/WaterDriving.h"
#include "packages/vehicle/WheelCollider.h"

#include <cmath>

void WaterWheel::Awake() {
    wheel_ = GetComponent<tv::WheelCollider>();
    tv::WheelCollider* wheel = wheel_.get();
    if (!wheel) {
        tv::Log::Error("WaterWheel: \"{}\" is not a wheel", gameObject()->name);
        return;
    }
    side_ = name() == "Wheel_FR" || name() == "Wheel_BR" ? 1.f : -1.f;
    hook_ = wheel->onGroundContact.Add([this](tv::WheelCollider& w) { GroundContact(w); });
    wheel->poseOverride = [this](const tv::WheelCollider& w, const tv::Quaternion& steered) {
        return WaterDriving::isCarinWater ? PaddlePose(steered) : w.state().rotation;
    };
}

// Both callbacks capture this component, so they must be taken off the wheel before it goes.
void WaterWheel::OnDestroy() {
    if (tv::WheelCollider* wheel = wheel_.get()) {
        wheel->onGroundContact.Remove(hook_);
        wheel->poseOverride = nullptr;
    }
}

void WaterWheel::GroundContact(const tv::WheelCollider& wheel) {
    tv::WheelHit hit;
    if (!wheel.GetGroundHit(hit)) return;
    isWheelinWater = hit.collider && hit.collider->gameObject()->name == "Water";
}

void WaterWheel::Update() {
    // One turn per minute is 6 degrees per second: at 100 rpm a frame of 0.02 s adds 12 degrees.
    // The remainder by 360 keeps the angle small, so it does not lose precision on a long drive.
    if (const tv::WheelCollider* wheel = wheel_.get())
        spinAngle = std::fmod(spinAngle + wheel->rpm() * 6.f * tv::Time::deltaTime, 360.f);
}

tv::Quaternion WaterWheel::PaddlePose(const tv::Quaternion& steered) const {
    return steered * tv::Euler(0, spinAngle, side_ * 90.f);
}

void WaterWheel::VisitFields(tv::FieldVisitor& v) const {
    v.Field("isWheelinWater", isWheelinWater);
    v.Field("spinAngle", spinAngle);
}
