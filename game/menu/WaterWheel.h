#pragma once
// What water adds to a car's wheel: the in-water flag, true while the wheel stands on the object
// "Water" (kept while the wheel is in the air), and, while the car is in water, the wheel model
// laid flat and turning like a paddle.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace tv {
class WheelCollider;
}

class WaterWheel : public tv::Component {
public:
    bool isWheelinWater = false;
    // Degrees about the wheel's up axis; grows by the wheel's rpm × 6 per second.
    float spinAngle = 0;

    // The paddle pose: the steered wheel rolled 90° about its forward axis (right wheels +90°,
    // left wheels −90°) and spun about its up axis.
    tv::Quaternion PaddlePose(const tv::Quaternion& steered) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void GroundContact(const tv::WheelCollider& wheel);
    tv::Ref<tv::WheelCollider> wheel_;
    int hook_ = 0;
    float side_ = -1;  // +1 on the right, -1 on the left
};
