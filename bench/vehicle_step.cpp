// Ten cars on hilly ground among 300 static crates: one driven by the player's controls, nine
// computer-driven racers lapping a loop of waypoints. Time per fixed step of the whole frame
// (suspension rays, tyres, engines, AI, physics step, wheel poses); target under 1.5 ms.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "packages/vehicle/AIRacer.h"
#include "packages/vehicle/BoxCar.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DrivingInput.h"
#include "packages/vehicle/WaypointsContainer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace tv;

constexpr int kSamples = 129;  // height samples along each side
constexpr float kSize = 400;   // metres along each side, centred on the origin
constexpr float kLoopRadius = 80;
constexpr int kWaypoints = 20;

float Hill(float x, float z) { return 1.5f * std::sin(x * 0.03f) * std::cos(z * 0.025f); }

void Ground() {
    std::vector<float> heights;
    for (int r = 0; r < kSamples; ++r)
        for (int c = 0; c < kSamples; ++c) {
            const float step = kSize / (kSamples - 1);
            heights.push_back(Hill(-kSize / 2 + c * step, -kSize / 2 + r * step));
        }
    GameObject* g = GameObject::Create("Ground");
    g->transform()->SetPosition({-kSize / 2, 0, -kSize / 2});
    g->AddComponent<TerrainCollider>()->SetHeights(kSamples, kSamples, std::move(heights), kSize, kSize);
}

// Crates on a grid, leaving the ring the cars drive on clear.
void Crates() {
    int made = 0;
    for (int i = 0; made < 300; ++i) {
        const float x = (i % 30 - 15) * 12.f + 3, z = (i / 30 - 15) * 12.f + 5;
        const float ring = std::hypot(x, z);
        if (std::fabs(ring - kLoopRadius) < 15) continue;
        GameObject* g = GameObject::Create("Crate");
        g->transform()->SetPosition({x, Hill(x, z) + 0.5f, z});
        g->AddComponent<BoxCollider>()->SetSize({1.5f, 1.5f, 1.5f});
        ++made;
    }
}

Vector3 OnLoop(float turns) {
    const float a = 2 * std::numbers::pi_v<float> * turns;
    const float x = kLoopRadius * std::sin(a), z = -kLoopRadius * std::cos(a);
    return {x, Hill(x, z), z};
}

void BM_VehicleStep(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Ground();
    Crates();
    GameObject* route = GameObject::Create("Waypoints");
    for (int i = 0; i < kWaypoints; ++i)
        GameObject::Create("Waypoint", route->transform())
            ->transform()
            ->SetPosition(OnLoop(static_cast<float>(i + 1) / kWaypoints));
    auto* container = route->AddComponent<WaypointsContainer>();
    std::vector<CarController*> cars;
    for (int i = 0; i < 10; ++i) {
        const Vector3 at = OnLoop(-0.012f * i) + Vector3{0, 0.3f, i % 2 ? 2.5f : -2.5f};
        CarController* car = BuildBoxCar("Car" + std::to_string(i), at, 90);
        car->canControl = true;
        cars.push_back(car);
        if (i > 0) car->gameObject()->AddComponent<AIRacer>()->waypointsContainer = container;
    }
    DrivingInput::Hold({1, 0, 0.2f, 0, false});
    // Two seconds to settle and get going.
    for (int i = 0; i < 100; ++i) engine.Frame(Time::fixedDeltaTime);
    for (auto _ : state) engine.Frame(Time::fixedDeltaTime);
    // The cars' mean speed at the end: shows they were driving, not stuck.
    float sum = 0;
    for (CarController* c : cars) sum += c->speed();
    state.counters["mean_kmh"] = sum / static_cast<float>(cars.size());
    DrivingInput::Release();
}
BENCHMARK(BM_VehicleStep)->Unit(benchmark::kMicrosecond);

}  // namespace
