#include "packages/vehicle/WheelCollider.h"

#include "engine/core/GameObject.h"

namespace tv {

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!state_.grounded) return false;
    hit = state_.hit;
    return true;
}

void WheelCollider::UpdateModel() const {
    GameObject* model = wheelModel.get();
    if (!model) return;
    model->transform()->SetPositionAndRotation(
        state_.position, poseOverride ? poseOverride(*this, state_.steered) : state_.rotation);
}

void WheelCollider::VisitFields(FieldVisitor& v) const {
    v.Field("isGrounded", state_.grounded);
    v.Field("rpm", state_.rpm);
    v.Field("sidewaysSlip", sidewaysSlip());
    v.Field("forwardSlip", forwardSlip());
    v.Field("radius", radius);
    v.Field("suspensionDistance", suspensionDistance);
}

}  // namespace tv
