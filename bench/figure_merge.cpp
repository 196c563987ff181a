// Dressing and merging a figure in the garage: ClothChange wakes (first outfit, dressing, the
// worn parts gathered), the merge into one skinned mesh with one atlas runs at the next frame's
// start and the figure takes its pose at the end of that frame (target under 20 ms). The same
// two garage frames without a figure are measured alone, so the difference is the build's cost.
#include "bench/BenchApp.h"
#include "content/prefabs/figure/FigurePrefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/character/ClothChange.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<tv::App> GarageApp() {
    auto app = tv::bench::MakeApp("tv-bench-figure-merge");
    app->engine().LoadSceneNow("Garage");
    app->Step();
    return app;
}

void BM_FigureBuildInGarage(benchmark::State& state) {
    auto app = GarageApp();
    for (auto _ : state) {
        state.PauseTiming();
        tv::GameObject* figure = tv::Instantiate(tv::FigurePrefab(), {4, 0, -3}, tv::kIdentity);
        state.ResumeTiming();
        figure->AddComponent<ClothChange>()->position = {4, 0, -3};
        app->Step();  // the merge
        app->Step();  // the pose, hidden until the walk starts
        state.PauseTiming();
        tv::Destroy(figure);
        app->Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FigureBuildInGarage)->Unit(benchmark::kMillisecond);

void BM_TwoGarageFramesAlone(benchmark::State& state) {
    auto app = GarageApp();
    for (auto _ : state) {
        app->Step();
        app->Step();
    }
}
BENCHMARK(BM_TwoGarageFramesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
