// Twenty player figures walking, each of its 48 parts skinned on the CPU every frame: the
// engine frame without drawing, and with the GL back end drawing them off-screen at 1280×720
// (llvmpipe where there is no GPU).
#include "bench/OffscreenGl.h"
#include "content/prefabs/figure/FigurePrefab.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tv;

constexpr int kFigures = 20;

// Five rows of four, every one at its own speed from standing to running, all in view.
void Crowd() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 4, 9});
    cam->transform()->LookAt({0, 1, -2});
    cam->AddComponent<Camera>();
    GameObject::Create("Sun")->transform()->SetEulerAngles({50, 150, 0});
    GameObject::FindAny("Sun")->AddComponent<Light>();
    for (int i = 0; i < kFigures; ++i) {
        GameObject* f = Instantiate(FigurePrefab(), {(i % 4 - 1.5f) * 1.2f, 0, -(i / 4) * 1.5f}, kIdentity);
        f->GetComponent<Animator>()->SetFloat("Blend", static_cast<float>(i) / (kFigures - 1));
    }
}

void BM_AnimateAndSkin(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Crowd();
    engine.Frame(1.f / 60.f);
    for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_AnimateAndSkin)->Unit(benchmark::kMillisecond);

void BM_AnimateSkinAndDraw(benchmark::State& state) { bench::DrawFramesOffscreen(state, Crowd); }
BENCHMARK(BM_AnimateSkinAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
