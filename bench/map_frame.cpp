// A headless frame of the city with the player's car driving down the avenue and the character
// standing beside the spawn point: the game logic, physics and animation of a map without
// drawing (target under 2 ms).
#include "bench/BenchApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/CarController.h"

#include <benchmark/benchmark.h>

namespace {

// Ten seconds at 60 km/h stay on the avenue; then the car goes back to the start.
constexpr int kFramesPerRun = 600;

void BM_CityFrameDriving(benchmark::State& state) {
    auto app = tv::bench::MakeApp("tv-bench-map-frame");
    app->engine().LoadSceneNow("City");
    app->Step();
    tv::GameObject* car = tv::GameObject::FindWithTag("PlayerCar");
    auto* controller = car ? car->GetComponent<tv::CarController>() : nullptr;
    if (!controller) {
        state.SkipWithError("the city has no player car");
        return;
    }
    const tv::Vector3 start = car->transform()->position();
    controller->canControl = true;
    controller->externalInput = true;
    int frame = 0;
    float speed = 0;
    for (auto _ : state) {
        if (++frame % kFramesPerRun == 0) controller->rigid()->Teleport(start, tv::Quaternion{1, 0, 0, 0});
        // Held at a steady cruise, so that every frame drives the whole vehicle model.
        controller->throttleInput = controller->speed() < 60 ? 1.f : 0.f;
        app->Step();
        speed = std::max(speed, controller->speed());
    }
    state.counters["top km/h"] = speed;
}
BENCHMARK(BM_CityFrameDriving)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
