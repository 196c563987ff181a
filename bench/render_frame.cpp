// One drawn frame at 1280×720 with the GL back end off-screen (llvmpipe where there is no GPU):
// 1,000 lit low-poly meshes in view under a sun with fog, and 50 UI quads over them.
#include "bench/OffscreenGl.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiDrawList.h"

namespace {

using namespace tv;

// Builds the world once per call: the camera and sun come first, then the grid of shapes in front
// of them.
void Scene() {
    RenderSettings::Current().fog = true;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 30, -60});
    cam->transform()->LookAt({0, 0, 10});
    cam->AddComponent<Camera>();
    GameObject::Create("Sun")->transform()->SetEulerAngles({50, -30, 0});
    GameObject::FindAny("Sun")->AddComponent<Light>();
    // Four meshes serve 250 objects each, while every object gets a Material of its own in the
    // loop below.
    const std::shared_ptr<Mesh> shapes[] = {
        MeshBuilders::Box({1.5f, 1.5f, 1.5f}), MeshBuilders::Sphere(1, 6, 10),
        MeshBuilders::Cylinder(0.8f, 2, 12), MeshBuilders::Cone(1, 2, 10)};
    for (int i = 0; i < 1000; ++i) {
        GameObject* g = GameObject::Create("Shape");
        // Forty columns by twenty-five rows, 2.5 apart: x runs from -50 to 47.5 and z from 0 to
        // 60. The row is an integer division, so i = 85 lands in column 5 of row 2, at x -37.5 and
        // z 5.
        g->transform()->SetPosition({(i % 40 - 20) * 2.5f, 1, (i / 40) * 2.5f});
        g->AddComponent<MeshRenderer>(
            shapes[i % 4], std::make_shared<Material>("Lit", Color{0.3f + (i % 7) * 0.1f, 0.5f, 0.7f, 1}));
    }
}

void UiQuads() {
    for (int i = 0; i < 50; ++i) {
        UiQuad q;
        // Ten to a row and five rows: the last quad ends at x 1200 and y 300, inside the 1280 by
        // 720 frame.
        const Vector2 at{20.f + (i % 10) * 120.f, 20.f + (i / 10) * 60.f};
        q.corners[0] = at;
        q.corners[1] = at + Vector2{100, 0};
        q.corners[2] = at + Vector2{100, 40};
        q.corners[3] = at + Vector2{0, 40};
        q.color = {1, 1, 1, 0.6f};
        UiDrawList::Frame().Add(q);
    }
}

void BM_RenderFrame(benchmark::State& state) { bench::DrawFramesOffscreen(state, Scene, UiQuads); }
// Wall time, since the CPU time of the calling thread would leave out drawing done by a GPU or by
// the driver's own threads.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
