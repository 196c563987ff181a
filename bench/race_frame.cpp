// A headless frame of a race in the desert with five racers: the two computer cars of the race,
// two more computer cars on the same track, and the player's car held at a cruise, each ranked or
// following the waypoints, with the checkpoints and the finish live (target under 2 ms a frame).
// The start (fade, grid, countdown) is run before timing.
#include "BenchApp.h"

#include "content/prefabs/cars/CarPrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/challenges/JoinRaceSystem.h"
#include "game/challenges/RacingSystem.h"
#include "game/menu/ModeManager.h"
#include "game/profile/Profile.h"
#include "packages/vehicle/AIRacer.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/WaypointsContainer.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace tv;

constexpr int kExtraRacers = 2;
double trackBuildMs = 0;  // the start press and its frame: the track is built then

// Loads the desert, starts a one-lap race on the long track and runs to "GO!"; null on failure.
RacingSystem* StartRace(App& app) {
    ModeManager::usingMode = "Normal";
    Profile::SetInt("Money", 1000000);
    app.engine().LoadSceneNow("Desert");
    for (int i = 0; i < 120; ++i) app.Step();  // the map settles (the car and the bike come to rest)
    auto* entry = GameObject::FindObjectOfType<JoinRaceSystem>();
    GameObject* canvas = GameObject::Find("Canvas");
    RacingSystem* race = canvas ? canvas->GetComponent<RacingSystem>() : nullptr;
    if (!entry || !race) return nullptr;
    entry->roadCount = 3;
    entry->ChangePricePrize();
    const auto t0 = std::chrono::steady_clock::now();
    entry->StartRace();
    app.Step();
    trackBuildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    for (int i = 0; i < 60 * 12 && !race->isPlacedCarsforRace; ++i) app.Step();
    if (!race->isPlacedCarsforRace) return nullptr;
    // Two more computer cars, a few waypoints on, following the same route.
    WaypointsContainer* route = race->waypointsContainer.get();
    for (int i = 0; i < kExtraRacers && route; ++i) {
        const Vector3 at = route->position(2 + 2 * i) + Vector3{0, 0.5f, 0};
        const Vector3 ahead = route->position(3 + 2 * i) - at;
        GameObject* car = Instantiate(cars::RacerPrefabs()[static_cast<size_t>(i)], at,
                                      LookRotation(Vector3{ahead.x, 0, ahead.z}));
        car->GetComponent<AIRacer>()->waypointsContainer = route;
        car->GetComponent<AIRacer>()->currentWaypoint = 3 + 2 * i;
        car->GetComponent<CarController>()->canControl = true;
    }
    return race;
}

void BM_RaceFrame(benchmark::State& state) {
    auto app = bench::MakeApp("tv-bench-race-frame");
    RacingSystem* race = StartRace(*app);
    CarController* player =
        race && race->playerCar ? race->playerCar->GetComponent<CarController>() : nullptr;
    if (!player) {
        state.SkipWithError("the desert race did not start");
        return;
    }
    player->externalInput = true;
    for (auto _ : state) {
        player->throttleInput = player->speed() < 50 ? 1.f : 0.f;
        app->Step();
    }
    state.counters["racers"] = static_cast<double>(race->carControllers.size() + kExtraRacers);
    state.counters["rank"] = race->rank;
    state.counters["start frame ms"] = trackBuildMs;
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
