// The physics world of a city: 2,000 static buildings on a ground, 200 bodies awake in the
// streets. One fixed step (target under 1 ms), and rays across the city (time per ray).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace tv;

struct Lcg {
    unsigned seed = 12345;
    float operator()() {  // 0..1
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }
};

constexpr float kBlock = 10;  // building pitch; streets are 6 m wide
constexpr int kColumns = 50, kRows = 40;

void City(Lcg& next) {
    auto* ground = GameObject::Create("Ground")->AddComponent<BoxCollider>();
    ground->SetSize({kColumns * kBlock + 20, 1, kRows * kBlock + 20});
    ground->SetCenter({0, -0.5f, 0});
    for (int i = 0; i < kColumns * kRows; ++i) {
        GameObject* g = GameObject::Create("Building");
        const float h = 2 + 18 * next();
        g->transform()->SetPosition({(i % kColumns - kColumns / 2 + 0.5f) * kBlock, h / 2,
                                     (i / kColumns - kRows / 2 + 0.5f) * kBlock});
        g->AddComponent<BoxCollider>()->SetSize({4, h, 4});
    }
}

// Crates and balls at street crossings, a few stacked so that they touch.
std::vector<Rigidbody*> Bodies(Lcg& next, int n) {
    std::vector<Rigidbody*> out;
    for (int i = 0; i < n; ++i) {
        const int crossing = i / 2;
        GameObject* g = GameObject::Create("Body");
        g->transform()->SetPosition(
            {(crossing % 20 - 10) * kBlock, 0.5f + (i % 2) * 1.2f + next(), (crossing / 20 - 5) * kBlock});
        if (i % 3 == 0)
            g->AddComponent<SphereCollider>();
        else
            g->AddComponent<BoxCollider>();
        out.push_back(g->AddComponent<Rigidbody>());
    }
    return out;
}

void BM_PhysicsStep(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Lcg next;
    City(next);
    const auto bodies = Bodies(next, static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) engine.Frame(Time::fixedDeltaTime);  // fallen and settled
    PhysicsWorld& world = PhysicsWorld::Get();
    for (auto _ : state) {
        // Awake as in play, where cars and props keep being touched.
        for (Rigidbody* rb : bodies) rb->WakeUp();
        world.FixedStep(Time::fixedDeltaTime);
    }
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_RaycastCity(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Lcg next;
    City(next);
    engine.Frame(Time::fixedDeltaTime);
    // Street-level rays in every direction and rays falling onto roofs and roads.
    struct Ray {
        Vector3 origin, direction;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        const Vector3 at((next() - 0.5f) * kColumns * kBlock, 1.5f, (next() - 0.5f) * kRows * kBlock);
        if (i % 4 == 0)
            rays.push_back({at + Vector3(0, 40, 0), Vec3::down});
        else
            rays.push_back({at, Normalized({next() - 0.5f, 0, next() - 0.5f})});
    }
    int hits = 0;
    for (auto _ : state)
        for (const Ray& r : rays) hits += Physics::Raycast(r.origin, r.direction, 100).has_value();
    benchmark::DoNotOptimize(hits);
    // One iteration is 1,000 rays: its time in ms is the time per ray in µs.
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(rays.size()));
}
BENCHMARK(BM_RaycastCity)->Unit(benchmark::kMillisecond);

}  // namespace
