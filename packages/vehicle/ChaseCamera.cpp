#include "packages/vehicle/ChaseCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tv {

namespace {
// Metres of pulled-in distance over which the camera rises from behind the car to over its roof.
constexpr float kLiftRange = 1.5f;
}  // namespace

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

void ChaseCamera::MeasureCar() {
    Transform* ct = playerCar->transform();
    std::vector<Vector3> points;
    std::vector<int> indices;
    for (Collider* c : playerCar->GetComponentsInChildren<Collider>())
        if (c->enabled() && !c->isTrigger()) c->AppendTriangles(points, indices);
    if (points.empty()) return;
    carMin_ = carMax_ = ct->InverseTransformPoint(points.front());
    for (const Vector3& p : points) {
        const Vector3 local = ct->InverseTransformPoint(p);
        carMin_ = glm::min(carMin_, local);
        carMax_ = glm::max(carMax_, local);
    }
}

bool ChaseCamera::Thin(const RaycastHit& hit, const Vector3& dir) const {
    // Look back from a little beyond the hit: a back face close behind the front one is a pole or
    // a sign; a wall or a building goes on (or the look back starts inside it).
    const Vector3 beyond = hit.point + dir * thinProp;
    for (const RaycastHit& back :
         Physics::RaycastAll(beyond, -dir, thinProp, obstacleLayers, QueryTriggerInteraction::Ignore))
        if (back.collider == hit.collider) return back.distance > 0.02f && back.distance < thinProp - 0.02f;
    return false;
}

float ChaseCamera::ClearDistance(const Vector3& origin, const Vector3& ray, float length) const {
    const Vector3 dir = ray / length;
    const Transform* ct = playerCar->transform();
    for (const RaycastHit& hit :
         Physics::RaycastAll(origin, ray, length, obstacleLayers, QueryTriggerInteraction::Ignore)) {
        if (hit.collider->transform()->IsChildOf(ct) || Thin(hit, dir)) continue;
        return std::max(0.f, hit.distance - wallMargin);
    }
    return length;
}

void ChaseCamera::Follow(bool snap) {
    GameObject* car = playerCar.get();
    Transform* cam = cameraTransform();
    if (!car || !cam) return;
    if (snap) MeasureCar();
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

    // Pull the camera in front of the first solid thing between the car and its place. As that
    // thing comes closer than the car's rear, the camera rises over the roof, looking past the
    // bonnet, so it never enters the car or the wall.
    Vector3 target = ct->position() + Vec3::up * lookHeight;
    const Vector3 wanted = pivot->position();
    const Vector3 ray = wanted - target;
    const float length = glm::length(ray);
    Vector3 place = wanted;
    float lift = 0;
    if (length > 1e-3f) {
        const float clear = ClearDistance(target, ray, length);
        place = target + ray * (clear / length);
        if (clear < length) {
            const float rear =
                FootprintExit(ct->InverseTransformPoint(target), ct->InverseTransformDirection(ray / length));
            lift = std::clamp((rear + kLiftRange - clear) / kLiftRange, 0.f, 1.f);
        }
    }
    if (lift > 0) {
        const Vector3 roof = ct->TransformPoint({0, carMax_.y + overRoof, carMin_.z * 0.25f});
        const Vector3 ahead = ct->TransformPoint({0, 0, carMax_.z + TPSDistance * 0.5f});
        place += (roof - place) * lift;
        target += (ahead - target) * lift;
    }
    overRoof_ = lift >= 1;
    cam->SetPosition(place);
    cam->SetRotation(LookRotation(target - place));
    distance_ = glm::length(target - place);
    inside_ = CarBox().Contains(ct->InverseTransformPoint(place));
}

float ChaseCamera::FootprintExit(const Vector3& from, const Vector3& dir) const {
    const Bounds box = CarBox();
    float exit = std::numeric_limits<float>::infinity();
    for (int i : {0, 2}) {
        if (std::fabs(dir[i]) < 1e-6f) continue;
        const float side = dir[i] > 0 ? box.max()[i] : box.min()[i];
        exit = std::min(exit, (side - from[i]) / dir[i]);
    }
    return std::max(0.f, exit);
}

Bounds ChaseCamera::CarBox() const {
    // The body and a hand's breadth round it: a camera this near shows the inside of the panels.
    Bounds b;
    b.center = (carMin_ + carMax_) * 0.5f;
    b.extents = (carMax_ - carMin_) * 0.5f + Vector3{0.15f, 0.15f, 0.15f};
    return b;
}

void ChaseCamera::VisitFields(FieldVisitor& v) const {
    v.Field("TPSHeight", TPSHeight);
    v.Field("TPSDistance", TPSDistance);
    v.Field("cameraDistance", distance_);
    v.Field("insideCar", inside_);
    v.Field("overRoof", overRoof_);
}

}  // namespace tv
