/*
 * Turns taps into portal placements and portal entries into throws of the car. Update passes each
 * new touch that is not on the UI to PlaceNextPortal, whose counter picks the colour. PlacePortal
 * stores the surface normal along with the pose, and Throw later uses that normal as the exit
 * direction. The portal cameras are switched on for a single frame, at the start and after a tap,
 * instead of drawing all the time.
 */
#include "game/menu/PortalSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

namespace {

bool IsPortalName(const std::string& name) { return name == "PortalRed" || name == "PortalBlue"; }

// The car, or a part of a portal: taps on them place nothing.
bool KeepsTheColour(const tv::Collider& hit) {
    // The root is tested, so a hit on a child collider of the car counts as the car.
    if (hit.transform()->root()->gameObject()->CompareTag("PlayerCar")) return true;
    const tv::Transform* parent = hit.transform()->parent();
    return parent && IsPortalName(parent->gameObject()->name);
}

}  // namespace

void PortalSystem::Start() {
    PlayerCar = tv::GameObject::FindWithTag("PlayerCar");
    carBody = PlayerCar ? PlayerCar->GetComponent<tv::Rigidbody>() : nullptr;
    if (!carBody) tv::Log::Error("PortalSystem: no player car with a rigid body");
    DrawOnce(portalRedCam.get());
    DrawOnce(portalBlueCam.get());
}

void PortalSystem::Update() {
    for (const tv::Touch& t : tv::Input::touches())
        if (t.phase == tv::TouchPhase::Began && !tv::EventSystem::IsPointerOverGameObject(t.fingerId))
            PlaceNextPortal(t.position);
}

void PortalSystem::PlaceNextPortal(const tv::Vector2& screen) {
    // The first two taps bring each portal out; after that they take turns.
    const bool red = creatingPortalCount % 2 == 0;
    tv::GameObject* portal = red ? portalRed.get() : portalBlue.get();
    if (!portal) {
        tv::Log::Error("PortalSystem: no {} portal", red ? "red" : "blue");
        return;
    }
    if (creatingPortalCount < 2) portal->SetActive(true);
    // The two steps cancel out when the tap is refused: a count of 3 goes to 2 and back to 3, so
    // blue stays next.
    if (!PlacePortal(*portal, screen)) --creatingPortalCount;
    ++creatingPortalCount;
    DrawOnce(red ? portalRedCam.get() : portalBlueCam.get());
}

bool PortalSystem::PlacePortal(tv::GameObject& portal, const tv::Vector2& screen) {
    const tv::Camera* view = tv::Camera::main();
    // Here and on a miss, true passes the turn to the other colour although nothing was placed.
    if (!view) return true;
    const tv::Ray ray = view->ScreenPointToRay(screen);
    const auto hit = tv::Physics::Raycast(ray.origin, ray.direction, kRayLength, kRayLayers,
                                          tv::QueryTriggerInteraction::Ignore);
    if (!hit) return true;
    if (hit->collider && KeepsTheColour(*hit->collider)) return false;
    // Looking into the surface, then tipped so that the portal's y axis points out of it.
    portal.transform()->SetPositionAndRotation(hit->point + hit->normal * kSurfaceGap,
                                               tv::LookRotation(-hit->normal) * tv::Euler(-90, 0, 0));
    (portal.name == "PortalRed" ? redHitNormal : blueHitNormal) = hit->normal;
    return true;
}

void PortalSystem::DrawOnce(tv::Camera* camera) {
    if (!camera) return;
    camera->SetEnabled(true);
    StartCoroutine(DrawOneFrame(camera));
}

// Takes a reference because the camera may be destroyed before the frame ends.
tv::Routine PortalSystem::DrawOneFrame(tv::Ref<tv::Camera> camera) {
    co_await tv::EndOfFrame{};
    if (tv::Camera* c = camera.get()) c->SetEnabled(false);
}

void PortalSystem::CalculateCarTransforms(tv::GameObject& portal) { StartCoroutine(Throw(&portal)); }

// Sends the car out along the exit's surface normal whatever way it drove in: entering at 20 m/s,
// it leaves at 25 m/s.
tv::Routine PortalSystem::Throw(tv::Ref<tv::GameObject> exit) {
    tv::Rigidbody* body = carBody.get();
    if (!body || !exit) co_return;
    throwing_ = true;
    const tv::Vector3 n = exit->name == "PortalRed" ? redHitNormal : blueHitNormal;
    // Measured before the velocity is replaced, and as a length, so sideways and vertical motion
    // count too.
    const float speed = glm::length(body->velocity());
    lastEntrySpeed_ = speed;
    const tv::Quaternion facing = tv::LookRotation(n);
    // Moved through its transform, the body keeps its velocity (a teleport would stop it).
    body->transform()->SetPositionAndRotation(exit->transform()->TransformPoint({0, kExitDistance, 0}),
                                              facing);
    body->SetVelocity(facing * tv::Vec3::forward * (speed + kExitSpeedGain));
    // throwing_ stays true through the wait, and the body is looked up again afterwards since it
    // may be gone by then.
    co_await tv::WaitSeconds{kSpinStopDelay};
    throwing_ = false;
    if (tv::Rigidbody* b = carBody.get()) b->SetAngularVelocity({0, 0, 0});
}

void PortalSystem::VisitFields(tv::FieldVisitor& v) const {
    v.Field("creatingPortalCount", creatingPortalCount);
    v.Field("isThrowing", throwing_);
    v.Field("lastEntrySpeed", lastEntrySpeed_);
    const tv::Rigidbody* body = carBody.get();
    v.Field("carSpeed", body ? glm::length(body->velocity()) : 0.f);
    v.Field("carSpin", body ? glm::length(body->angularVelocity()) : 0.f);
}
