// A headless frame of the city while the character walks over the navigation mesh to its car's
// door (target under 2 ms a frame). Each walk starts 12 m behind the car; the set-up of a walk is
// not timed.
#include "BenchApp.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/AICharacterControl.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tv;

// Loads the city and starts a walk; false when the map lacks the character or the car.
bool StartWalk(App& app, AICharacterControl*& control) {
    app.engine().LoadSceneNow("City");
    for (int i = 0; i < 3; ++i) app.Step();
    GameObject* human = GameObject::Find("MainMale_Free");
    GameObject* car = GameObject::FindWithTag("PlayerCar");
    Transform* body = car ? car->transform()->Find("Colliders/Body(Clone)") : nullptr;
    control = human ? human->GetComponent<AICharacterControl>() : nullptr;
    if (!control || !body) return false;
    const Vector3 start = car->transform()->position() + Vector3{-2.5f, 0.1f, -12};
    human->GetComponent<Rigidbody>()->Teleport(start, kIdentity);
    app.Step();
    // As if the character had come within reach: the press then walks the whole way.
    control->OnTriggerEnter(*body->gameObject()->GetComponent<Collider>());
    control->EnterExitButton();
    app.Step();
    return control->hasPath;
}

void BM_CityWalk(benchmark::State& state) {
    auto app = bench::MakeApp("tv-bench-city-walk");
    AICharacterControl* control = nullptr;
    if (!StartWalk(*app, control)) {
        state.SkipWithError("no walk to the car in the city");
        return;
    }
    long long walks = 1;
    for (auto _ : state) {
        app->Step();
        if (control->hasPath) continue;
        state.PauseTiming();
        if (!StartWalk(*app, control)) {
            state.SkipWithError("no walk to the car in the city");
            return;
        }
        ++walks;
        state.ResumeTiming();
    }
    state.counters["walks"] = static_cast<double>(walks);
}
BENCHMARK(BM_CityWalk)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
