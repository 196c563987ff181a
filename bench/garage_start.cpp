// The garage, the game's hub: loading it up to its first frame (target under 150 ms), again and
// as a run's first scene, which makes what a run makes once (its icons, sounds, the first song), and
// the first look at a car, which makes its plain body texture, encodes it and writes the file
// (target under 40 ms).
#include "bench/BenchApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/HumanController.h"
#include "game/menu/Menu.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <benchmark/benchmark.h>

namespace {

// Argument 1: the first frame is drawn off-screen with GL (meshes and textures uploaded).
void BM_GarageStart(benchmark::State& state) {
    auto app = tv::bench::MakeApp("tv-bench-garage-start", state.range(0) != 0);
    for (auto _ : state) {
        app->engine().LoadSceneNow("Garage");
        app->Step();  // every Start, then the first frame
    }
}
BENCHMARK(BM_GarageStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Headless, each load in a new app: the start-up of a run that opens on the garage.
void BM_GarageFirstStart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = tv::bench::MakeApp("tv-bench-garage-first-start");
        state.ResumeTiming();
        app->engine().LoadSceneNow("Garage");
        app->Step();
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GarageFirstStart)->Unit(benchmark::kMillisecond);

void BM_FirstLookAtACar(benchmark::State& state) {
    auto app = tv::bench::MakeApp("tv-bench-garage-look");
    app->engine().LoadSceneNow("Garage");
    app->Step();
    Menu* menu = tv::GameObject::Find("Canvas")->GetComponent<Menu>();
    tv::GameObject* cloth = tv::GameObject::Find("CamaroCloth");
    HumanController::LookingCloth = cloth;
    tv::Material* body = cloth->transform()
                             ->Find("Camaro_withDoor/Body")
                             ->gameObject()
                             ->GetComponent<tv::MeshRenderer>()
                             ->material();
    for (auto _ : state) {
        state.PauseTiming();
        Profile::SetBool(ProfileKeys::CarTexture("Camaro_withDoor"), false);
        body->mainTexture.reset();
        state.ResumeTiming();
        menu->GetBodyTexture();
    }
}
BENCHMARK(BM_FirstLookAtACar)->Unit(benchmark::kMillisecond);

}  // namespace
