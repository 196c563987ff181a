// The painting screen in the garage, drawn off-screen with GL (llvmpipe where there is no GPU),
// with the 1024 × 1024 canvas:
//  - BM_PaintingFrame/N: one frame of the open painting screen with N dabs on the canvas (750 is
//    the most there can be before a bake);
//  - BM_PaintBake: reading the canvas back into a new base texture (the bake, target under 15 ms),
//    and BM_PaintBakeAndRedraw the same followed by the frame that uploads it and draws with it;
//  - BM_PaintSave: the save (bake, PNG encoding, the file written whole; target under 40 ms).
#include "bench/BenchApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/character/HumanController.h"
#include "game/menu/Menu.h"
#include "game/paint/PaintCar.h"
#include "game/paint/TexturePainter.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

namespace {

using namespace tv;

struct Painting {
    std::unique_ptr<App> app;
    TexturePainter* painter = nullptr;
};

// The garage with the painting screen open on the Camaro.
Painting Open(const char* folder) {
    Painting p{bench::MakeApp(folder, true)};
    p.app->engine().LoadSceneNow("Garage");
    p.app->Step();
    GameObject* cloth = GameObject::Find("CamaroCloth");
    GameObject* car = cloth->transform()->GetChild(0)->gameObject();
    car->SetActive(true);
    GameObject* body = car->transform()->Find("Body")->gameObject();
    HumanController::LookingCloth = cloth;
    HumanController::carBody_Obj = body;
    Material* material = body->GetComponent<MeshRenderer>()->material();
    material->mainTexture = std::make_shared<Texture>(1024, 1024, TextureFormat::RGB24);
    material->mainTexture->name = "Camaro_withDoor_Texture";
    Menu* menu = GameObject::Find("Canvas")->GetComponent<Menu>();
    menu->paintScreen->SetActive(true);
    PaintCar* paint = menu->paintCar.get();
    paint->EnterPaintingCar(material, body);
    p.painter = GameObject::Find("TexturePainter")->GetComponent<TexturePainter>();
    for (int i = 0; i < 3; ++i) p.app->Step();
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

void BM_PaintBakeAndRedraw(benchmark::State& state) {
    Painting p = Open("tv-bench-paint-bake-redraw");
    for (auto _ : state) {
        p.painter->LoadTexture();
        p.app->Step();
        glFinish();
    }
}
BENCHMARK(BM_PaintBakeAndRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintSave(benchmark::State& state) {
    Painting p = Open("tv-bench-paint-save");
    AddDabs(*p.painter, 200);
    p.app->Step();
    for (auto _ : state) p.painter->SaveTexture();
}
BENCHMARK(BM_PaintSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
