#include "content/prefabs/bikes/BikeBuilder.h"

#include "content/prefabs/bikes/BikeMeshes.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace tv::bikes {
namespace {

// How far around the bike the character counts as near enough to get on.
constexpr float kReach = 1.f;
// The mounting point stands this far to the bike's left.
constexpr float kMountOut = 0.7f;

GameObject* Child(GameObject& parent, const char* name, const Vector3& at = Vec3::zero) {
    GameObject* g = GameObject::Create(name, parent.transform());
    g->transform()->SetLocalPosition(at);
    return g;
}

}  // namespace

void BuildBike(GameObject& root, const BikeSpec& spec) {
    const BikeShape& s = spec.shape;
    const BikeMeshes meshes = BuildBikeMeshes(spec);
    root.tag = "PlayerBike";
    auto lit = std::make_shared<Material>("Lit");

    GameObject* body = Child(root, "BodyBike");
    body->AddComponent<MeshRenderer>(meshes.body, lit);
    Child(*body, "Lamps")->AddComponent<MeshRenderer>(meshes.lamps, std::make_shared<Material>("Emissive"));
    const float front = s.wheelbase * 0.5f;
    const Vector3 centre{0, (s.barHeight + 0.1f) * 0.5f, 0};
    const Vector3 size{0.7f, s.barHeight + 0.1f, s.wheelbase + 2 * s.wheelRadius};
    auto* reach = body->AddComponent<BoxCollider>();
    reach->SetTrigger(true);
    reach->SetCenter(centre);
    reach->SetSize(size + Vector3{2 * kReach, 0.2f, 2 * kReach});
    auto* obstacle = body->AddComponent<NavObstacle>();
    obstacle->center = centre;
    obstacle->size = size;

    auto* solid = Child(root, "Chassis")->AddComponent<BoxCollider>();
    solid->SetCenter({0, (s.wheelRadius + s.seatHeight) * 0.5f, 0});
    solid->SetSize({0.4f, s.seatHeight - s.wheelRadius, s.wheelbase});

    // The fork turns with the steering, and the grips with it.
    GameObject* steering = Child(root, "Handlebar", BikeMeshes::SteeringHead(spec));
    steering->AddComponent<MeshRenderer>(meshes.fork, lit);
    const Vector3 bar = Vector3{0, s.barHeight, s.barZ} - BikeMeshes::SteeringHead(spec);
    Child(*steering, "Righthandle", bar + Vector3{s.barHalfWidth - 0.05f, 0, 0});
    Child(*steering, "Lefthandle", bar - Vector3{s.barHalfWidth - 0.05f, 0, 0});

    Child(root, "FrontWheel", {0, s.wheelRadius, front})->AddComponent<MeshRenderer>(meshes.wheel, lit);
    Child(root, "RearWheel", {0, s.wheelRadius, -front})->AddComponent<MeshRenderer>(meshes.wheel, lit);

    Child(root, "TargetBike", {-kMountOut, 0.05f, s.seatZ});
    Child(root, "SittingPlaceBike", {0, s.seatHeight, s.seatZ});
    Child(root, "IKPositionBike", {0, s.seatHeight, s.seatZ});
    Child(root, "Rightfoot", {0.2f, s.pegHeight, s.pegZ});
    Child(root, "Leftfoot", {-0.2f, s.pegHeight, s.pegZ});
    // What hits first in a crash: the front of the bike at the rider's chest.
    Child(root, "Hiter", {0, s.barHeight + 0.1f, front});
    auto* crash = Child(root, "CrashSound")->AddComponent<AudioSource>();
    crash->SetClip(Resources::Load<AudioClip>(Sounds::kCrash));
    crash->playOnAwake = false;
}

}  // namespace tv::bikes
