#include "packages/walker/CameraRigFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace tv {

void CameraRigFollow::OnEnable() {
    const GameObject* t = target.get();
    if (!t) return;
    last_ = t->transform()->position();
    transform()->SetPositionAndRotation(last_, Euler(0, t->transform()->eulerAngles().y, 0));
}

void CameraRigFollow::LateUpdate() {
    GameObject* t = target.get();
    const float dt = Time::deltaTime;
    if (!t || dt <= 0) return;
    const Vector3 at = t->transform()->position();
    Vector3 walked = (at - last_) / dt;
    walked.y = 0;
    last_ = at;
    Transform* rig = transform();
    rig->SetPosition(glm::mix(rig->position(), at, std::clamp(moveSpeed * dt, 0.f, 1.f)));
    if (glm::length(walked) < turnFromSpeed) return;
    const float current = rig->eulerAngles().y;
    // Toward the way the target faces, not the way it moves: a character sliding sideways out of
    // a car keeps the view from behind it.
    const float wanted = t->transform()->eulerAngles().y;
    rig->SetRotation(
        Euler(0, current + DeltaAngle(current, wanted) * std::clamp(turnSpeed * dt, 0.f, 1.f), 0));
}

}  // namespace tv
