// The six maps: loading each up to its first frame, world, walking surface and shared objects
// included (target under 400 ms), and one frame of it drawn off-screen at 1280 × 720.
#include "bench/BenchApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr std::array<const char*, 6> kMaps{"City",    "City_Night", "Desert",
                                           "Desert2", "Forest",     "SnowyMountains"};

// Argument: the map's index. Headless, no drawing: the start-up work alone.
void BM_MapStart(benchmark::State& state) {
    const char* map = kMaps[static_cast<size_t>(state.range(0))];
    state.SetLabel(map);
    auto app = tv::bench::MakeApp("tv-bench-map-start");
    for (auto _ : state) {
        app->engine().LoadSceneNow(map);
        app->Step();  // every Start (the walking surface builds here), then the first frame
    }
}
BENCHMARK(BM_MapStart)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// A frame of the started map drawn off-screen (llvmpipe where there is no GPU).
void BM_MapFrame(benchmark::State& state) {
    const char* map = kMaps[static_cast<size_t>(state.range(0))];
    state.SetLabel(map);
    auto app = tv::bench::MakeApp("tv-bench-map-start", true);
    app->engine().LoadSceneNow(map);
    for (int i = 0; i < 3; ++i) app->Step();  // uploads done
    for (auto _ : state) app->Step();
    // What a frame draws: every triangle of the map's meshes.
    double triangles = 0;
    for (const tv::MeshRenderer* r : tv::GameObject::FindObjectsOfType<tv::MeshRenderer>())
        if (r->mesh)
            for (const auto& sub : r->mesh->subMeshes) triangles += static_cast<double>(sub.size() / 3);
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_MapFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
