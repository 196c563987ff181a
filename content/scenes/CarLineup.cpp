// A showroom of every vehicle template: the player cars, the racers and the motorbikes parked
// in rows on a floor under the sun, seen from a camera in front.
#include "content/prefabs/bikes/BikePrefabs.h"
#include "content/prefabs/cars/CarCatalogue.h"
#include "content/prefabs/cars/CarPrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"

namespace tv {
namespace {

constexpr int kColumns = 5;
constexpr float kColumnSpacing = 3.4f, kRowSpacing = 6.5f;
// Parked at an angle, so the camera sees each car's front and driver's side.
constexpr float kParkedYaw = 235;

void BuildLineup(Scene&) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({-1.f, 8.f, -11.5f});
    camera->transform()->LookAt({0.3f, 0, 8});
    camera->AddComponent<Camera>()->fieldOfView = 50;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshRenderer>(MeshBuilders::Plane(80, 80, 1),
                                      std::make_shared<Material>("Lit", Color{0.42f, 0.44f, 0.46f}));
    auto* ground = floor->AddComponent<BoxCollider>();
    ground->SetCenter({0, -0.5f, 0});
    ground->SetSize({80, 1, 80});

    std::vector<Prefab> vehicles;
    // The small ones in front.
    for (const auto& bike : bikes::BikePrefabs()) vehicles.push_back(bike);
    for (const auto& racer : cars::RacerPrefabs()) vehicles.push_back(racer);
    for (const auto& spec : cars::PlayerCars()) vehicles.push_back(cars::CarPrefab(spec));
    const float left = -kColumnSpacing * (kColumns - 1) * 0.5f;
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const int row = static_cast<int>(i) / kColumns, column = static_cast<int>(i) % kColumns;
        Instantiate(vehicles[i], {left + column * kColumnSpacing, 0, row * kRowSpacing},
                    Euler(0, kParkedYaw, 0));
    }
}

const bool registered = [] {
    Engine::RegisterScene("CarLineup", BuildLineup);
    return true;
}();

}  // namespace
}  // namespace tv
