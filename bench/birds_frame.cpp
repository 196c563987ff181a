// The forest's flock, headless: what the birds cost a frame — their walkers moving them along
// their paths, their BirdsAnims and their animators posing the wings (the birds are rigid parts
// on wing pivots; there is no skinning to do). Measured with the whole flock in the air, the
// dearest case (perched birds only sit). Target under 0.05 ms.
#include "bench/BenchApp.h"
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ambience/BirdsAnims.h"
#include "game/ambience/SplineWalker.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tv;

void BM_ForestBirdsFrame(benchmark::State& state) {
    auto app = bench::MakeApp("tv-bench-birds");
    app->engine().LoadSceneNow("Forest");
    for (int i = 0; i < 3; ++i) app->Step();
    struct Bird {
        SplineWalker* walker;
        BirdsAnims* anims;
        Animator* animator;
    };
    std::vector<Bird> birds;
    for (BirdsAnims* b : GameObject::FindObjectsOfType<BirdsAnims>()) {
        birds.push_back({b->GetComponent<SplineWalker>(), b, b->GetComponent<Animator>()});
        birds.back().walker->SetEnabled(true);
        birds.back().walker->progress = 0.3f;
    }
    if (birds.size() < 8) state.SkipWithError("the forest has fewer than eight birds");
    for (auto _ : state) {
        for (Bird& b : birds) {
            b.walker->Update();
            b.anims->Update();
            b.animator->Update(1.f / 60);
            // Keep them flying: a pass that ends would perch the bird.
            if (!b.walker->enabled()) b.walker->SetEnabled(true);
        }
    }
    state.counters["birds"] = static_cast<double>(birds.size());
}
BENCHMARK(BM_ForestBirdsFrame)->Unit(benchmark::kMicrosecond)->MinTime(1);

}  // namespace
