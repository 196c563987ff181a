// The painting screen in the garage, drawn off-screen with GL (llvmpipe where there is no GPU),
// with the 1024 × 1024 canvas:
//  - BM_PaintingFrame/N: one frame of the open painting screen with N dabs on the canvas (750 is
//    the most there can be before a bake);
//  - BM_PaintBake: reading the canvas back into a new base texture (the bake), and
//    BM_PaintBakeFrames what the bake adds to its frame, which uploads the new texture and draws
//    with it (`action_extra_ms`, target under 15 ms);
//  - BM_PaintSave: the save's call on the main thread (the bake, the body's texture given the
//    painting, the file handed to the writer), and BM_PaintSaveFrames the player's SAVE: the
//    frame it is pressed in, the frames until the file is whole and flagged (`result_ms`, target
//    under 40 ms) and the longest of them (counters of bench/ActionFrames.h).
#include "bench/ActionFrames.h"
#include "bench/BenchApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "game/character/HumanController.h"
#include "game/menu/Menu.h"
#include "game/paint/PaintCar.h"
#include "game/paint/TexturePainter.h"
#include "game/profile/Profile.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

namespace {

using namespace tv;

// The body texture's name, which is also the profile flag that its file exists.
constexpr const char* kTextureFlag = "Camaro_withDoor_Texture";

struct Painting {
    std::unique_ptr<App> app;
    TexturePainter* painter = nullptr;
    Menu* menu = nullptr;
    Material* material = nullptr;
    GameObject* body = nullptr;

    // The painting screen opened on the body, as the menu's paint button does.
    void OpenScreen() {
        menu->paintScreen->SetActive(true);
        menu->paintCar->EnterPaintingCar(material, body);
        for (int i = 0; i < 3; ++i) app->Step();
    }
    void Frame() {
        app->Step();
        glFinish();
    }
};

// The garage with the painting screen open on the Camaro.
Painting Open(const char* folder) {
    Painting p{bench::MakeApp(folder, true)};
    p.app->engine().LoadSceneNow("Garage");
    p.app->Step();
    GameObject* cloth = GameObject::Find("CamaroCloth");
    GameObject* car = cloth->transform()->GetChild(0)->gameObject();
    car->SetActive(true);
    p.body = car->transform()->Find("Body")->gameObject();
    HumanController::LookingCloth = cloth;
    HumanController::carBody_Obj = p.body;
    p.material = p.body->GetComponent<MeshRenderer>()->material();
    p.material->mainTexture = std::make_shared<Texture>(1024, 1024, TextureFormat::RGB24);
    p.material->mainTexture->name = kTextureFlag;
    p.menu = GameObject::Find("Canvas")->GetComponent<Menu>();
    p.painter = GameObject::Find("TexturePainter")->GetComponent<TexturePainter>();
    p.OpenScreen();
    return p;
}

void AddDabs(TexturePainter& painter, int n) {
    Transform* container = painter.brushContainer->transform();
    for (int i = 0; i < n; ++i) {
        GameObject* g = Instantiate(*painter.brushEntity.prefab, container);
        auto* sprite = g->GetComponent<SpriteRenderer>();
        sprite->sprite = painter.brushEntity.sprite;
        sprite->color = {0.9f, 0.2f, 0.5f, 1};
        // Spread over the texture like a player's strokes: rows of dabs across it.
        g->transform()->SetLocalPosition(
            {(i % 30) / 30.f - 0.5f, (i / 30) / 25.f - 0.5f, -0.004f * static_cast<float>(i + 1)});
        g->transform()->SetLocalScale(Vector3{1.5f});
    }
}

void BM_PaintingFrame(benchmark::State& state) {
    Painting p = Open("tv-bench-paint-frame");
    AddDabs(*p.painter, static_cast<int>(state.range(0)));
    p.app->Step();
    for (auto _ : state) {
        p.app->Step();
        glFinish();
    }
}
BENCHMARK(BM_PaintingFrame)->Arg(0)->Arg(750)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintBake(benchmark::State& state) {
    Painting p = Open("tv-bench-paint-bake");
    for (auto _ : state) p.painter->LoadTexture();
}
BENCHMARK(BM_PaintBake)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintBakeFrames(benchmark::State& state) {
    Painting p = Open("tv-bench-paint-bake-frames");
    bench::MeasureAction(
        state, [&] { p.Frame(); }, [&] { p.painter->LoadTexture(); }, [] { return true; }, [] {});
}
BENCHMARK(BM_PaintBakeFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void BM_PaintSave(benchmark::State& state) {
    Painting p = Open("tv-bench-paint-save");
    AddDabs(*p.painter, 200);
    p.app->Step();
    for (auto _ : state) {
        p.painter->SaveTexture();
        state.PauseTiming();
        // the file whole before the next
        if (!bench::FramesUntil([&] { p.app->Step(); }, [] { return Profile::GetBool(kTextureFlag); })) {
            state.SkipWithError("the painting was never saved");
            break;
        }
        Profile::SetBool(kTextureFlag, false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaintSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintSaveFrames(benchmark::State& state) {
    Painting p = Open("tv-bench-paint-save-frames");
    Button* save = p.menu->paintScreen->transform()->Find("Save")->gameObject()->GetComponent<Button>();
    auto ready = [&] {
        Profile::SetBool(kTextureFlag, false);
        AddDabs(*p.painter, 200);
        p.app->Step();
    };
    ready();
    bench::MeasureAction(
        state, [&] { p.Frame(); }, [&] { save->Click(); }, [] { return Profile::GetBool(kTextureFlag); },
        [&] {
            p.OpenScreen();
            ready();
            glFinish();  // the frames of the reset drawn, so none of it lands in the next timing
        });
}
BENCHMARK(BM_PaintSaveFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
