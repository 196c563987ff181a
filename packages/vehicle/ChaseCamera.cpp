#include "packages/vehicle/ChaseCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

namespace tv {

void ChaseCamera::SetPlayerCar(GameObject* car) {
    playerCar = car;
    placed_ = false;
}

ChaseCamera* ChaseCamera::Build() {
    GameObject* root = GameObject::Create(kObjectName);
    GameObject* pivot = GameObject::Create("Pivot", root->transform());
    GameObject* view = GameObject::Create("Main Camera", pivot->transform());
    view->tag = "MainCamera";
    view->AddComponent<Camera>();
    return root->AddComponent<ChaseCamera>();
}

Transform* ChaseCamera::cameraTransform() const {
    Transform* pivot = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    return pivot && pivot->childCount() > 0 ? pivot->GetChild(0) : nullptr;
}

void ChaseCamera::LateUpdate() { Follow(!placed_); }

void ChaseCamera::Follow(bool snap) {
    GameObject* car = playerCar.get();
    Transform* cam = cameraTransform();
    if (!car || !cam) return;
    Transform* ct = car->transform();
    const Vector3 f = ct->forward();
    if (std::fabs(f.x) + std::fabs(f.z) > 1e-4f) {
        const float heading = std::atan2(f.x, f.z) * 180 / std::numbers::pi_v<float>;
        const float k = snap ? 1.f : std::clamp(TPSSmooth * Time::deltaTime, 0.f, 1.f);
        yaw_ += DeltaAngle(yaw_, heading) * k;
    }
    placed_ = true;
    transform()->SetPositionAndRotation(ct->position(), Euler(0, yaw_, 0));
    Transform* pivot = transform()->GetChild(0);
    pivot->SetLocalPosition({0, TPSHeight, -TPSDistance});
    pivot->SetLocalRotation(kIdentity);

    // Pull the camera in front of the first solid thing between the car and its place.
    const Vector3 target = ct->position() + Vec3::up * lookHeight;
    const Vector3 wanted = pivot->position();
    const Vector3 ray = wanted - target;
    const float length = glm::length(ray);
    Vector3 place = wanted;
    if (length > 1e-3f) {
        for (const RaycastHit& hit :
             Physics::RaycastAll(target, ray, length, obstacleLayers, QueryTriggerInteraction::Ignore)) {
            if (hit.collider->transform()->IsChildOf(ct)) continue;
            place = target + ray * (std::max(0.5f, hit.distance - wallMargin) / length);
            break;
        }
    }
    cam->SetPosition(place);
    cam->SetRotation(LookRotation(target - place));
}

void ChaseCamera::VisitFields(FieldVisitor& v) const {
    v.Field("TPSHeight", TPSHeight);
    v.Field("TPSDistance", TPSDistance);
}

}  // namespace tv
