// Headless frames of the city's parking levels, the first level's lane of cones: a frame of the
// build that places one prop (built over and over), and a frame of the level played, the car
// driving down the lane at the parking tuning's top speed (target under 1 ms each).
#include "bench/BenchApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/challenges/ParkingSystem.h"
#include "game/menu/ModeManager.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "packages/vehicle/CarController.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Parking {
    std::unique_ptr<tv::App> app;
    ParkingSystem* system = nullptr;
    tv::CarController* car = nullptr;
};

Parking OpenCity(const char* folder, int level) {
    Parking p{tv::bench::MakeApp(folder)};
    ModeManager::usingMode = "Normal";
    p.app->engine().LoadSceneNow("City");
    p.app->Step();
    Profile::SetInt(ProfileKeys::ParkLevel, level);
    tv::GameObject* s = tv::GameObject::Find(ParkingSystem::kObjectName);
    tv::GameObject* car = tv::GameObject::FindWithTag("PlayerCar");
    p.system = s ? s->GetComponent<ParkingSystem>() : nullptr;
    p.car = car ? car->GetComponent<tv::CarController>() : nullptr;
    return p;
}

void RunUntilPlayed(Parking& p) {
    while (!p.car->gameObject()->activeInHierarchy()) p.app->Step();
}

void BM_ParkingBuildFramePlacingAProp(benchmark::State& state) {
    Parking p = OpenCity("tv-bench-parking-build", 0);
    if (!p.system || !p.car) {
        state.SkipWithError("the city has no parking");
        return;
    }
    tv::GameObject* cones = tv::GameObject::FindAny("RoadCone_A");
    tv::GameObject* last = cones->transform()->GetChild(cones->transform()->childCount() - 1)->gameObject();
    p.system->CreateParkArea();
    int placed = 0;
    for (auto _ : state) {
        p.app->Step();
        ++placed;
        if (!last->activeSelf()) continue;
        // The lane stands: let the overview second pass untimed and build it again.
        state.PauseTiming();
        RunUntilPlayed(p);
        p.system->Exit();
        p.system->CreateParkArea();
        state.ResumeTiming();
    }
    state.counters["props placed"] = placed;
}
BENCHMARK(BM_ParkingBuildFramePlacingAProp)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ParkingPlayFrameDriving(benchmark::State& state) {
    Parking p = OpenCity("tv-bench-parking-play", 0);
    if (!p.system || !p.car) {
        state.SkipWithError("the city has no parking");
        return;
    }
    p.system->CreateParkArea();
    RunUntilPlayed(p);
    tv::GameObject* start = tv::GameObject::FindAny("StartPos");
    p.car->canControl = true;
    p.car->externalInput = true;
    int frame = 0;
    float top = 0;
    for (auto _ : state) {
        // Down the lane and back to the start before the finish.
        if (++frame % 240 == 0) {
            p.car->rigid()->SetKinematic(false);
            p.car->rigid()->Teleport(start->transform()->position(), start->transform()->rotation());
        }
        p.car->throttleInput = 1;
        p.app->Step();
        top = std::max(top, p.car->speed());
    }
    state.counters["top km/h"] = top;
    state.counters["crashed"] = tv::GameObject::FindAny("ParkingMenu_Panel")->activeSelf() ? 1 : 0;
}
BENCHMARK(BM_ParkingPlayFrameDriving)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
