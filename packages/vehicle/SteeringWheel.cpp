#include "packages/vehicle/SteeringWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "packages/vehicle/DrivingInput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

float SteeringWheel::FingerAngle(const PointerEvent& e) const {
    auto* rt = GetComponent<RectTransform>();
    const Vector2 c = rt ? rt->screenCenter() : e.pressPosition;
    const Vector2 d = e.position - c;
    // Screen y points up: a clockwise turn of the finger is a turn to the right.
    return -std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
}

void SteeringWheel::OnPointerDown(const PointerEvent& e) {
    held_ = true;
    grabAngle_ = FingerAngle(e);
    grabStart_ = angle_;
}

void SteeringWheel::OnDrag(const PointerEvent& e) {
    if (!held_) return;
    // Follow the finger round the centre, however far it has gone since the grab.
    const float now = FingerAngle(e);
    grabStart_ += DeltaAngle(grabAngle_, now);
    grabAngle_ = now;
    angle_ = std::clamp(grabStart_, -maxAngle, maxAngle);
    Apply();
}

void SteeringWheel::OnDisable() {
    held_ = false;
    angle_ = 0;
    DrivingInput::SetSteeringWheelValue(0);
}

void SteeringWheel::Update() {
    if (held_) return;
    angle_ = MoveTowards(angle_, 0, returnSpeed * Time::unscaledDeltaTime);
    grabStart_ = angle_;
    Apply();
}

void SteeringWheel::Apply() {
    transform()->SetLocalEulerAngles({0, 0, -angle_});
    DrivingInput::SetSteeringWheelValue(maxAngle > 0 ? angle_ / maxAngle : 0.f);
}

}  // namespace tv
