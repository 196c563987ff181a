// A yard to drive in: flat ground with a few crates, a loop of waypoints that two computer-driven
// racers lap, the player's car (the first catalogue car) behind them with the chase camera, and
// the on-screen driving controls. Keys: W/S or arrows drive, A/D steer, Space handbrake, Left
// Shift nitro; Tab or the "Next" button swaps the player's vehicle for the next car or bike.
#include "content/prefabs/bikes/BikePrefabs.h"
#include "content/prefabs/cars/CarCatalogue.h"
#include "content/scenes/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "packages/motorbike/BikeController.h"
#include "packages/vehicle/AIRacer.h"
#include "packages/vehicle/BrakeZone.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DashboardRelay.h"
#include "packages/vehicle/DrivingControls.h"
#include "packages/vehicle/WaypointsContainer.h"

#include <cmath>
#include <numbers>

namespace tv {
namespace {

constexpr const char* kPlayerCar = "Scirocco_withDoor";
constexpr const char* kRacers[] = {"AI_M3-E46", "AI_Scirocco"};
// The loop: an oval of waypoints round the middle of the yard.
constexpr int kWaypoints = 16;
constexpr float kLoopX = 55, kLoopZ = 35;

std::shared_ptr<Material> Lit(const Color& c) { return std::make_shared<Material>("Lit", c); }

Vector3 LoopPoint(float turns) {
    const float a = 2 * std::numbers::pi_v<float> * turns;
    return {kLoopX * std::sin(a), 0, -kLoopZ * std::cos(a)};
}

void Crate(const Vector3& at, float size, float yaw) {
    GameObject* g = GameObject::Create("Crate");
    g->transform()->SetPositionAndRotation(at + Vec3::up * (size / 2), Euler(0, yaw, 0));
    g->AddComponent<MeshRenderer>(MeshBuilders::Box({size, size, size}), Lit({0.75f, 0.5f, 0.25f}));
    g->AddComponent<BoxCollider>()->SetSize({size, size, size});
}

GameObject* Spawn(const char* prefabName, const Vector3& at, float yaw) {
    const auto prefab = Resources::Load<Prefab>(prefabName);
    if (!prefab) {
        Log::Error("DriveSandbox: no car template \"{}\"", prefabName);
        return nullptr;
    }
    return Instantiate(*prefab, at, Euler(0, yaw, 0));
}

// Every drivable template in turn: the fifteen cars, then the three bikes.
std::vector<std::string> VehicleNames() {
    std::vector<std::string> names;
    for (const auto& car : cars::PlayerCars()) names.push_back(car.name);
    for (const auto& bike : bikes::BikePrefabs()) names.push_back(bike.name);
    return names;
}

// Puts the player into the next vehicle where the current one stands.
class VehiclePicker : public Component {
public:
    Ref<GameObject> current;
    Ref<ChaseCamera> follow;
    Ref<DrivingControls> controls;
    Ref<Text> label;

    void Take(GameObject* vehicle, const std::string& title) {
        current = vehicle;
        if (!vehicle) return;
        follow->SetPlayerCar(vehicle);
        auto* relay = controls->GetComponent<DashboardRelay>();
        if (auto* car = vehicle->GetComponent<CarController>()) {
            car->canControl = true;
            controls->carController = car;
            relay->SetVehicle("Car", car);
        } else if (auto* bike = vehicle->GetComponent<BikeController>()) {
            bike->activeControl = true;
            controls->bikeController = bike;
            relay->SetVehicle("Bike", bike);
        }
        if (label) label->text = title;
    }
    void Next() {
        const auto names = VehicleNames();
        Vector3 at{-24, 0, -kLoopZ - 7};
        float yaw = 90;
        if (GameObject* old = current.get()) {
            at = old->transform()->position() + Vec3::up * 0.5f;
            yaw = old->transform()->eulerAngles().y;
            Destroy(old);
        }
        index_ = (index_ + 1) % static_cast<int>(names.size());
        const std::string& name = names[static_cast<size_t>(index_)];
        Take(Spawn(name.c_str(), at, yaw), name);
    }
    void Update() override {
        if (Input::GetKeyDown("Tab")) Next();
    }

private:
    int index_ = 0;
};

void Build(Scene&) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>(MeshBuilders::Plane(300, 300, 10), Lit({0.42f, 0.55f, 0.34f}));
    auto* floor = ground->AddComponent<BoxCollider>();
    floor->SetCenter({0, -0.5f, 0});
    floor->SetSize({300, 1, 300});
    // The infield and some crates off the racing line.
    GameObject* infield = GameObject::Create("Infield");
    infield->transform()->SetPosition({0, 0.01f, 0});
    infield->AddComponent<MeshRenderer>(MeshBuilders::Plane(70, 40, 1), Lit({0.36f, 0.48f, 0.3f}));
    const struct {
        float x, z, size, yaw;
    } crates[] = {{-20, 0, 2, 10},  {-10, 5, 1.5f, 30}, {0, -4, 2.5f, 0}, {12, 3, 1.5f, 45}, {22, -2, 2, 20},
                  {-75, -10, 3, 0}, {75, 12, 3, 15},    {10, 60, 2, 5},   {-30, -55, 2, 60}};
    for (const auto& c : crates) Crate({c.x, 0, c.z}, c.size, c.yaw);

    GameObject* route = GameObject::Create("Waypoints");
    for (int i = 0; i < kWaypoints; ++i) {
        GameObject* w = GameObject::Create("Waypoint" + std::to_string(i), route->transform());
        w->transform()->SetPosition(LoopPoint(static_cast<float>(i + 1) / kWaypoints));
    }
    auto* container = route->AddComponent<WaypointsContainer>();
    // Slow down for the tight ends of the oval.
    for (float turns : {0.25f, 0.75f}) {
        GameObject* zone = GameObject::Create("BrakeZone");
        zone->transform()->SetPosition(LoopPoint(turns) * 0.9f + Vec3::up);
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({30, 2, 40});
        zone->AddComponent<BrakeZone>()->targetSpeed = 55;
    }

    // The racers on the start line, heading along the loop (+x at its bottom).
    for (int i = 0; i < 2; ++i) {
        GameObject* racer = Spawn(kRacers[i], {-4.f - 9 * i, 0, -kLoopZ + (i == 0 ? 2.f : -2.f)}, 90);
        if (!racer) continue;
        if (auto* ai = racer->GetComponent<AIRacer>()) ai->waypointsContainer = container;
        racer->GetComponent<CarController>()->canControl = true;
    }
    GameObject* player = Spawn(kPlayerCar, {-24, 0, -kLoopZ - 7}, 90);

    ChaseCamera* follow = ChaseCamera::Build();

    GameObject* canvas = menu_widgets::MakeCanvas();
    DrivingControls* controls = DrivingControls::Build(canvas->transform());

    auto* picker = canvas->AddComponent<VehiclePicker>();
    picker->follow = follow;
    picker->controls = controls;
    const auto next = menu_widgets::MakeButton("Next", canvas, menu_widgets::kTopLeft, {20, -20}, {260, 56},
                                               kPlayerCar, menu_widgets::kButton, 20);
    picker->label = next.label;
    next.button->onClick.AddListener([picker](Button&) { picker->Next(); });
    picker->Take(player, kPlayerCar);
}

const bool registered = [] {
    Engine::RegisterScene("DriveSandbox", Build);
    return true;
}();

}  // namespace
}  // namespace tv
