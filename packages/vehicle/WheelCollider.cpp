/*
 * Gives access to the wheel state that SetState last stored, and poses the visible wheel from it.
 * Nothing is simulated here, so results are as recent as that call.
 */
#include "packages/vehicle/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tv {

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // In the air the caller's hit is left untouched.
    if (!state_.grounded) return false;
    hit = state_.hit;
    return true;
}

WheelCollider* WheelCollider::Find(const Component& vehicle, std::string_view name) {
    const Transform* holder = vehicle.transform()->Find("Wheel Colliders");
    const Transform* t = holder ? holder->Find(name) : nullptr;
    // A missing holder, a missing child and a child without the component all end in the same
    // error.
    if (auto* wheel = t ? t->gameObject()->GetComponent<WheelCollider>() : nullptr) return wheel;
    Log::Error("{}: no wheel \"Wheel Colliders/{}\"; it can't move", vehicle.name(), name);
    return nullptr;
}

void WheelCollider::UpdateModel() const {
    GameObject* model = wheelModel.get();
    if (!model) return;
    // An override replaces the whole rotation, so it must add any spin itself.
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
