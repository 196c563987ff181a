// One engine frame with 2,000 objects, each with a component that has an Update.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : tv::Component {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

void BM_EngineFrame(benchmark::State& state) {
    tv::Log::SetEcho(false);
    tv::Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) tv::GameObject::Create("o" + std::to_string(i))->AddComponent<Spinner>();
    engine.Frame(1.f / 60.f);
    for (auto _ : state) engine.Frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * n);
    // items_per_second is object-updates per second: its inverse is the cost of one update.
}
BENCHMARK(BM_EngineFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
