#pragma once
// One wheel of a car: its size and suspension, and what the car's physics found for it in the
// last step (ground contact, slip, spin). The car's controller owns the simulation; the wheel
// only carries its settings and state, and the points where the game adds wheel behaviour.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "packages/vehicle/HookList.h"

#include <functional>
#include <string_view>

namespace tv {

class Collider;
class GameObject;

struct WheelHit {
    Collider* collider = nullptr;  // what the wheel stands on
    Vector3 point{0, 0, 0};        // contact point, world space
    Vector3 normal{0, 1, 0};
    // Sine of the slip angle: sideways ground speed over total ground speed at the contact
    // (below 1 m/s the total counts as 1 m/s, so a car at rest reads 0).
    float sidewaysSlip = 0;
    // Wheel surface speed minus ground speed along the wheel, over the ground speed (same floor).
    float forwardSlip = 0;
};

class WheelCollider : public Component {
public:
    float radius = 0.34f;
    float suspensionDistance = 0.22f;  // travel in metres
    float suspensionSpring = 38000;    // N/m
    float suspensionDamper = 5500;     // N·s/m
    // Tyre grip: the friction coefficient of the contact (drive, brake and cornering share it).
    float grip = 1.4f;
    // Rolling resistance of the tyre: the share of the wheel's load that holds back its rolling.
    float rollingResistance = 0.015f;
    // The visible wheel that follows this wheel's pose (may be empty).
    Ref<GameObject> wheelModel;

    // Written by the car's physics after each step.
    struct State {
        bool grounded = false;
        WheelHit hit;
        float rpm = 0;
        float steerAngle = 0;   // degrees, positive to the right
        float compression = 0;  // 0 fully extended .. 1 fully compressed
        // World pose: centre, rotation with steering and spin, and the same without the spin.
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0}, steered{1, 0, 0, 0};
    };

    bool isGrounded() const { return state_.grounded; }
    // False while in the air; the hit is filled only when grounded.
    bool GetGroundHit(WheelHit& hit) const;
    float rpm() const { return state_.rpm; }
    float sidewaysSlip() const { return state_.grounded ? state_.hit.sidewaysSlip : 0.f; }
    float forwardSlip() const { return state_.grounded ? state_.hit.forwardSlip : 0.f; }
    const State& state() const { return state_; }
    void SetState(const State& s) { state_ = s; }

    // Called every physics step after the ground contact is known (game additions such as an
    // in-water flag read it here).
    HookList<void(WheelCollider&)> onGroundContact;
    // When set, the visible wheel takes this rotation instead of state().rotation; `steered` is
    // state().steered (the pose without the spin about the axle).
    std::function<Quaternion(const WheelCollider&, const Quaternion& steered)> poseOverride;

    // The wheel at "Wheel Colliders/<name>" under the vehicle, or null with an error line in the
    // log: a vehicle missing a wheel does not move.
    static WheelCollider* Find(const Component& vehicle, std::string_view name);

    // Moves the visible wheel to the wheel's pose (the car calls this every frame).
    void UpdateModel() const;

    void VisitFields(FieldVisitor& v) const override;

private:
    State state_;
};

}  // namespace tv
