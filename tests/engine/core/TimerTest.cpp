#include "Probe.h"

#include "engine/core/Time.h"

namespace tv::test {
namespace {

using Timers = EngineTest;

TEST_F(Timers, RunOnGameTimeUnderTimeScale) {
    auto* c = GameObject::Create("t")->AddComponent<Probe>("t");
    int once = 0, repeats = 0;
    Time::timeScale = 0.3f;
    c->Invoke([&] { ++once; }, 1.f);
    c->InvokeRepeating([&] { ++repeats; }, 0.f, 0.5f);
    // 3 s of real time at 0.3 is 0.9 s of game time: not yet.
    Frames(180);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeats, 2);  // at 0 and 0.5
    Frames(60);             // 1.2 s of game time
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 3);
    Frames(600);
    EXPECT_EQ(once, 1);
}

TEST_F(Timers, RepeatingTimerCatchesUpOnLongFramesAndStopsWhenCancelled) {
    auto* c = GameObject::Create("t")->AddComponent<Probe>("t");
    int n = 0;
    TimerId id = c->InvokeRepeating([&] { ++n; }, 0.1f, 0.1f);
    Frames(1, 0.3f);  // 0.3 s: fired at 0.1, 0.2, 0.3
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(c->IsInvoking());
    c->CancelInvoke(id);
    Frames(5, 0.3f);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(Timers, KeepRunningWhileInactiveAndEndWithTheComponent) {
    GameObject* g = GameObject::Create("t");
    auto* c = g->AddComponent<Probe>("t");
    int n = 0;
    c->InvokeRepeating([&] { ++n; }, 0.f, 0.1f);
    g->SetActive(false);
    Frames(6, 0.1f);
    EXPECT_EQ(n, 7);
    Destroy(g);
    Frames(3, 0.1f);
    EXPECT_EQ(n, 8);  // the frame of the Destroy still fires; then the timer is gone
}

}  // namespace
}  // namespace tv::test
