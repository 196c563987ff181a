#pragma once
// The on-screen steering wheel: turning it with a finger steers (full lock at maxAngle either
// way); let go, it springs back to the centre. It feeds DrivingInput's wheel value, which the
// cars read while the steering wheel mode is on.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace tv {

class SteeringWheel : public Component, public PointerHandler {
public:
    float maxAngle = 180;     // degrees of wheel turn for full lock
    float returnSpeed = 540;  // degrees per second back to the centre once released

    float angle() const { return angle_; }  // degrees, positive turned right

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&) override { held_ = false; }
    void OnDisable() override;
    void Update() override;

private:
    float FingerAngle(const PointerEvent& e) const;
    void Apply();

    float angle_ = 0;
    float grabAngle_ = 0, grabStart_ = 0;
    bool held_ = false;
};

}  // namespace tv
