// Lens flares, headless: what a camera's LensCamera costs a frame — every flare's brightness and
// glow placement, and the few rays a frame that tell whether something hides a light. The night
// city's on-foot camera at the spawn with its street lamps, and the forest's sun with the camera
// turned towards it (its ray then runs 2 km over the terrain every frame).
#include "bench/BenchApp.h"
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/ambience/LensCamera.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tv;

void FlaresFrame(benchmark::State& state, const std::string& scene, bool facingTheSun = false) {
    auto app = bench::MakeApp("tv-bench-flares");
    app->engine().LoadSceneNow(scene);
    for (int i = 0; i < 3; ++i) app->Step();
    LensCamera* lens = nullptr;
    for (LensCamera* l : GameObject::FindObjectsOfType<LensCamera>())
        if (l->isActiveAndEnabled()) lens = l;
    if (!lens) {
        state.SkipWithError("no active camera with flares");
        return;
    }
    if (facingTheSun && Light::Sun())
        lens->transform()->SetRotation(LookRotation(Light::Sun()->towardLight()));
    for (auto _ : state) lens->LateUpdate();
    state.counters["flares"] = static_cast<double>(lens->lf.size());
}

void BM_NightCityFlaresFrame(benchmark::State& state) { FlaresFrame(state, "City_Night"); }
void BM_ForestSunFlareFrame(benchmark::State& state) { FlaresFrame(state, "Forest", true); }
BENCHMARK(BM_NightCityFlaresFrame)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(BM_ForestSunFlareFrame)->Unit(benchmark::kMicrosecond)->MinTime(1);

}  // namespace
