#include "content/prefabs/cars/CarBuilder.h"

#include "content/prefabs/cars/CarLayout.h"
#include "content/prefabs/cars/CarMeshes.h"
#include "content/prefabs/cars/Headlights.h"
#include "content/prefabs/cars/PaintedBody.h"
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
#include "game/paint/CarBodyCombine.h"
#include "game/paint/TexturePainter.h"
#include "packages/vehicle/AIRacer.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/EngineSound.h"
#include "packages/vehicle/WheelCollider.h"

namespace tv::cars {
namespace {

// How far around the car the character counts as near enough to get in.
constexpr float kReachSide = 1.2f, kReachEnds = 0.8f;
// The entry point stands this far out from the driver's door.
constexpr float kEntryOut = 0.55f;

GameObject* Child(GameObject& parent, const char* name, const Vector3& at = Vec3::zero) {
    GameObject* g = GameObject::Create(name, parent.transform());
    g->transform()->SetLocalPosition(at);
    return g;
}

void Draw(GameObject& g, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    g.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

Color FromBytes(Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1}; }

void BuildBody(GameObject& root, const CarLayout& l, const CarMeshes& m,
               const std::shared_ptr<Material>& paint, CarRole role) {
    GameObject* body = Child(root, "Body");
    Draw(*body, m.body, paint);
    auto* painted = body->AddComponent<PaintedBody>();
    painted->paint = paint->color;
    painted->material = paint;
    const Bounds box = m.body->bounds;
    auto* reach = body->AddComponent<BoxCollider>();
    reach->SetTrigger(true);
    reach->SetCenter(box.center);
    reach->SetSize(box.extents * 2.f + Vector3{2 * kReachSide, 0.2f, 2 * kReachEnds});
    // On show the body is painted: it becomes one mesh whose collider reports texture coordinates.
    if (role == CarRole::Showroom) body->AddComponent<CarBodyCombine>();
    if (role != CarRole::Racer) {
        auto* obstacle = body->AddComponent<NavObstacle>();
        obstacle->center = box.center;
        obstacle->size = box.extents * 2.f;
    }
    // Beside the body, not under it: the garage merges the body and its children into the one
    // painted mesh.
    GameObject* details = Child(root, "Details");
    Draw(*Child(*details, "Glass"), m.glass,
         std::make_shared<Material>("Transparent", Color{0.08f, 0.1f, 0.13f, 0.72f}));
    Draw(*Child(*details, "Trim"), m.trim, std::make_shared<Material>("Lit"));
    Draw(*Child(*details, "Headlights"), m.headlights, std::make_shared<Material>("Emissive"));
    Draw(*Child(*details, "Taillights"), m.taillights, std::make_shared<Material>("Emissive"));

    // The solid shape: the lower body and the cabin.
    GameObject* chassis = Child(root, "Chassis");
    // On show, a touch on the car goes through the solid shape to the body it paints.
    if (role == CarRole::Showroom) chassis->layer = TexturePainter::kIgnoreRaycastLayer;
    const CarShape& s = *l.shape;
    auto* lower = chassis->AddComponent<BoxCollider>();
    lower->SetCenter({0, (s.clearance + s.beltHeight) * 0.5f, (l.zFront + l.zRear) * 0.5f});
    lower->SetSize({s.width, s.beltHeight - s.clearance, s.length});
    const float cabinFront = (l.zCowl + l.zRoofFront) * 0.5f, cabinRear = (l.zRoofRear + l.zDeck) * 0.5f;
    auto* cabin = chassis->AddComponent<BoxCollider>();
    cabin->SetCenter({0, (s.beltHeight + s.roofHeight) * 0.5f, (cabinFront + cabinRear) * 0.5f});
    cabin->SetSize({l.glassWidth, s.roofHeight - s.beltHeight, cabinFront - cabinRear});
}

void BuildDoor(GameObject& root, const CarLayout& l, const CarMeshes& m,
               const std::shared_ptr<Material>& paint) {
    // Hinged at its front edge: turning it about y by 0..90 degrees swings its rear edge out.
    GameObject* door = Child(root, "Door", {-l.shape->width * 0.5f, 0, l.doorFront});
    Draw(*Child(*door, "DoorPanel"), m.doorPanel, paint);
    Draw(*Child(*door, "DoorGlass"), m.doorGlass,
         std::make_shared<Material>("Transparent", Color{0.08f, 0.1f, 0.13f, 0.55f}));
}

// The points the on-foot character uses to get in and to hold its driving pose.
void BuildDriverParts(GameObject& root, const CarLayout& l) {
    const CarShape& s = *l.shape;
    // Facing forward beside the door, on the ground; its up is the axis of the exit ground test.
    Child(root, "Target", {-(s.width * 0.5f + kEntryOut), 0.05f, l.seatZ + 0.1f});
    // The driver's frame: x across the car from the driver's seat, so that the look point can
    // move by the steering input on x.
    GameObject* driver = Child(root, "Driver", {l.driverX, 0, l.seatZ});
    const Vector3 origin{l.driverX, 0, l.seatZ};
    Child(*driver, "SittingPlace", l.DriverAnchor() - origin);
    Child(*driver, "IKPosition", l.DriverAnchor() - origin);
    const Vector3 wheel = l.SteeringWheel() - origin;
    // On the rim at a quarter to three, tilted back with the wheel.
    for (auto [name, side] : {std::pair{"LeftHandGoal", -1.f}, std::pair{"RightHandGoal", 1.f}})
        Child(*driver, name, wheel + Vector3{side * 0.17f, 0.02f, -0.02f})
            ->transform()
            ->SetLocalEulerAngles({-20, 0, 0});
    Child(*driver, "LeftFootGoal", l.Pedal(false) - origin);
    Child(*driver, "RightFootGoal", l.Pedal(true) - origin);
    // Ahead at eye height.
    Child(*driver, "LookPos", {0, l.seatHeight + 0.75f, 5});
}

// The four visible wheels and, on a car that is driven, the wheels the controller drives, each
// moving its visible wheel.
void BuildWheels(GameObject& root, const CarLayout& l, const CarMeshes& m, const CarSpec& spec,
                 CarRole role) {
    const CarShape& s = *l.shape;
    GameObject* models = Child(root, "Wheels");
    GameObject* colliders = role == CarRole::Showroom ? nullptr : Child(root, "Wheel Colliders");
    auto material = std::make_shared<Material>("Lit");
    const float travel = s.clearance + 0.08f;
    const Springs springs = SpringsFor(spec.tuning.mass, 4, travel);
    const auto centres = l.WheelCentres();
    const char* names[] = {"Wheel_FL", "Wheel_FR", "Wheel_BL", "Wheel_BR"};
    for (int i = 0; i < 4; ++i) {
        GameObject* model = Child(*models, names[i], centres[i]);
        Draw(*model, m.wheel, material);
        if (!colliders) continue;
        auto* wheel = Child(*colliders, names[i], centres[i])->AddComponent<WheelCollider>();
        wheel->radius = s.wheelRadius;
        wheel->suspensionDistance = travel;
        wheel->suspensionSpring = springs.spring;
        wheel->suspensionDamper = springs.damper;
        wheel->grip = kRoadTyreGrip * spec.tuning.grip;
        wheel->wheelModel = model;
    }
}

void MakeDrivable(GameObject& root, const CarSpec& spec, CarRole role) {
    const CarTuning& t = spec.tuning;
    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(t.mass);
    // Low, at the axles: keeps the car on its wheels in hard turns.
    body->SetCenterOfMass({0, spec.shape.wheelRadius, 0});
    auto* impact = root.AddComponent<AudioSource>();
    impact->SetClip(Resources::Load<AudioClip>(Sounds::kCrash));
    impact->playOnAwake = false;
    impact->spatialBlend = 1;  // heard from the car

    auto* car = root.AddComponent<CarController>();
    car->engineTorque = t.engineTorque;
    car->maxSpeed = t.topSpeed;
    car->maxSteerAngle = t.steerAngle;
    car->frontWheelDrive = t.drive != Drive::Rear;
    car->rearWheelDrive = t.drive != Drive::Front;
    // The controller's brakes are set for a car of about 1.5 t; heavier cars get stronger ones.
    car->brakeTorque = 2.1f * t.mass;
    car->handbrakeTorque = 3.3f * t.mass;
    // Engine braking by weight too, so that every car lifting off slows much alike.
    car->engineDrag = 0.08f * t.mass;
    car->finalDrive = FinalDriveFor(*car, t.topSpeed, spec.shape.wheelRadius);
    car->crashSound = impact;
    AddVehicleSounds(root, EngineSound::CylindersFor(t.engineTorque));
    if (role == CarRole::Racer)
        // A little over half the top speed on the straights: quick, but beatable.
        root.AddComponent<AIRacer>()->targetSpeed = 0.55f * t.topSpeed;
}

}  // namespace

void BuildCar(GameObject& root, const CarSpec& spec, CarRole role) {
    const CarLayout layout = CarLayout::Of(spec.shape);
    const CarMeshes meshes = BuildCarMeshes(layout);
    auto paint = std::make_shared<Material>("Lit", FromBytes(spec.paint));
    paint->name = spec.name + "_Body";
    const bool player = role != CarRole::Racer;
    if (player) root.tag = "PlayerCar";
    BuildBody(root, layout, meshes, paint, role);
    BuildDoor(root, layout, meshes, paint);
    if (player) BuildDriverParts(root, layout);
    BuildWheels(root, layout, meshes, spec, role);
    if (role != CarRole::Showroom) MakeDrivable(root, spec, role);
    if (role != CarRole::Showroom) root.AddComponent<Headlights>();
}

}  // namespace tv::cars
