#include "content/prefabs/bikes/BikeBuilder.h"

#include "content/prefabs/bikes/BikeMeshes.h"
#include "content/prefabs/bikes/HandlebarSteering.h"
#include "content/prefabs/cars/VehicleSounds.h"
#include "content/prefabs/cars/VehicleTuning.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/DetectBody.h"
#include "packages/motorbike/BikeController.h"
#include "packages/vehicle/EngineSound.h"
#include "packages/vehicle/WheelCollider.h"

namespace tv::bikes {
namespace {

// How far around the bike the character counts as near enough to get on.
constexpr float kReach = 1.f;
// The mounting point stands this far to the bike's left.
constexpr float kMountOut = 0.7f;
// The rider figure's hips above its root in the riding pose, and above the saddle.
constexpr float kRidingHips = 0.78f, kHipsOverSaddle = 0.08f;

GameObject* Child(GameObject& parent, const char* name, const Vector3& at = Vec3::zero) {
    GameObject* g = GameObject::Create(name, parent.transform());
    g->transform()->SetLocalPosition(at);
    return g;
}

// The front wheel steers, the rear one drives; each moves its visible wheel.
void BuildWheels(GameObject& root, const BikeSpec& spec, const BikeMeshes& meshes,
                 const std::shared_ptr<Material>& material) {
    const BikeShape& s = spec.shape;
    GameObject* models = Child(root, "Wheels");
    GameObject* colliders = Child(root, "Wheel Colliders");
    const cars::Springs springs = cars::SpringsFor(spec.tuning.mass, 2, s.suspensionTravel);
    for (auto [name, z] :
         {std::pair{"Wheel_F", s.wheelbase * 0.5f}, std::pair{"Wheel_R", -s.wheelbase * 0.5f}}) {
        GameObject* model = Child(*models, name, {0, s.wheelRadius, z});
        model->AddComponent<MeshRenderer>(meshes.wheel, material);
        auto* wheel = Child(*colliders, name, {0, s.wheelRadius, z})->AddComponent<WheelCollider>();
        wheel->radius = s.wheelRadius;
        wheel->suspensionDistance = s.suspensionTravel;
        wheel->suspensionSpring = springs.spring;
        wheel->suspensionDamper = springs.damper;
        wheel->grip = cars::kRoadTyreGrip * spec.tuning.grip;
        wheel->wheelModel = model;
    }
}

void MakeRideable(GameObject& root, const BikeSpec& spec) {
    const BikeTuning& t = spec.tuning;
    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(t.mass);
    // Low, so that full throttle in first gear lifts the front wheel no more than a little.
    body->SetCenterOfMass({0, spec.shape.seatHeight * 0.5f, 0});
    auto* bike = root.AddComponent<BikeController>();
    bike->engineTorque = t.engineTorque;
    bike->maxSpeed = t.topSpeed;
    bike->brakeTorque = 3.7f * t.mass;
    bike->finalDrive = cars::FinalDriveFor(*bike, t.topSpeed, spec.shape.wheelRadius);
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
    GameObject* steering = Child(root, "Handlebar", BikeMeshes::SteeringPivot(spec));
    steering->AddComponent<MeshRenderer>(meshes.fork, lit);
    steering->AddComponent<HandlebarSteering>();
    const Vector3 bar = Vector3{0, s.barHeight, s.barZ} - BikeMeshes::SteeringPivot(spec);
    Child(*steering, "Righthandle", bar + Vector3{s.barHalfWidth - 0.05f, 0, 0});
    Child(*steering, "Lefthandle", bar - Vector3{s.barHalfWidth - 0.05f, 0, 0});

    BuildWheels(root, spec, meshes, lit);

    Child(root, "TargetBike", {-kMountOut, 0.05f, s.seatZ});
    // The rider's root, so that the riding pose puts the hips on the saddle.
    const Vector3 anchor{0, s.seatHeight + kHipsOverSaddle - kRidingHips, s.seatZ};
    Child(root, "SittingPlaceBike", anchor);
    Child(root, "IKPositionBike", anchor);
    Child(root, "Rightfoot", {0.2f, s.pegHeight, s.pegZ});
    Child(root, "Leftfoot", {-0.2f, s.pegHeight, s.pegZ});
    // What hits first in a crash: the front of the bike at the rider's chest.
    Child(root, "Hiter", {0, s.barHeight + 0.1f, front});
    auto* crash = Child(root, "CrashSound")->AddComponent<AudioSource>();
    crash->SetClip(Resources::Load<AudioClip>(Sounds::kCrash));
    crash->playOnAwake = false;
    crash->spatialBlend = 1;  // heard from the bike
    // A twin: the throb of a bike.
    cars::AddVehicleSounds(root, 2).minDistance = 3;
    MakeRideable(root, spec);
    // The on-foot character learns the bike's parts from its body trigger; added last, with every
    // part in place.
    body->AddComponent<DetectBody>();
}

}  // namespace tv::bikes
