// The phone's mini-game, headless: a frame of the sandbox with 20 objects falling (their moves,
// their bodies placed and the 2D contact step), and a frame with the game's objects hidden, which
// must cost what the empty sandbox costs.
#include "bench/BenchApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/minigame/Constants.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/GamePlayState.h"
#include "game/minigame/Managers.h"
#include "game/minigame/SpawnManager.h"

#include <benchmark/benchmark.h>

namespace {

// Argument: 0 a run with 20 objects falling, 1 the game's three objects hidden.
void BM_DualoFrame(benchmark::State& state) {
    auto app = tv::bench::MakeApp("tv-bench-dualo");
    app->engine().LoadSceneNow("DualoSandbox");
    app->Step();
    Managers::Game()->SetState<GamePlayState>();
    SpawnManager* spawner = Managers::Spawner();
    spawner->StopSpawning();
    // Slow enough that none reaches the bottom while the frames are timed; in the two inner
    // lanes, where the cars are not.
    Managers::Difficulty()->obstacleSpeed = 0.001f;
    for (int i = 0; i < 20; ++i) {
        const float lane = i % 2 ? Constants::LR : Constants::RL;
        tv::Instantiate(spawner->red[i % 4 / 2], {lane + Constants::kWorldShift, 9.f - i * 0.9f, 0},
                        tv::kIdentity, spawner->parent->transform());
    }
    app->Step();
    if (state.range(0) == 1)
        for (const char* name : {"DualoGame", "Games", "DualoUI"})
            tv::GameObject::Find(name)->SetActive(false);
    for (auto _ : state) app->Step();
    state.counters["falling"] = spawner->obstacleCount();
}
BENCHMARK(BM_DualoFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The sandbox without the game, for the hidden frame to be held against.
void BM_EmptyFrame(benchmark::State& state) {
    auto app = tv::bench::MakeApp("tv-bench-dualo-empty");
    app->engine().LoadSceneNow("AdSandbox");
    app->Step();
    for (auto _ : state) app->Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
