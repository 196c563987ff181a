// A headless frame of the city with the character standing beside the car, with the phone closed,
// open on its home screen and open on the quest list: what the open phone adds to a map's frame
// (target: no more than 0.05 ms).
#include "bench/BenchApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <benchmark/benchmark.h>

#include <initializer_list>

namespace {

void Press(const char* name) {
    if (tv::GameObject* g = tv::GameObject::Find(name))
        if (auto* b = g->GetComponent<tv::Button>()) b->Click();
}

// `presses` are the phone's buttons pressed before the frames are timed.
void CityFrame(benchmark::State& state, std::initializer_list<const char*> presses) {
    auto app = tv::bench::MakeApp("tv-bench-phone-frame");
    app->engine().LoadSceneNow("City");
    for (const char* name : presses) {
        Press(name);
        for (int i = 0; i < 90; ++i) app->Step();  // the slide ends within 1.5 s
    }
    if (presses.size() > 0 && !tv::GameObject::Find("ClosePhone")) {
        state.SkipWithError("the phone did not open");
        return;
    }
    for (int i = 0; i < 60; ++i) app->Step();
    for (auto _ : state) app->Step();
}

void BM_CityFramePhoneClosed(benchmark::State& state) { CityFrame(state, {}); }
void BM_CityFramePhoneOpen(benchmark::State& state) { CityFrame(state, {"OpenPhone"}); }
void BM_CityFrameQuestList(benchmark::State& state) { CityFrame(state, {"OpenPhone", "Achievements"}); }
BENCHMARK(BM_CityFramePhoneClosed)->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_CityFramePhoneOpen)->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_CityFrameQuestList)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
