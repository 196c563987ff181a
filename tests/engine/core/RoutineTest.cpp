/*
 * Checks when coroutines resume, and what ends them. Components define routines that record their
 * progress in fields or in the journal; a test starts them with StartCoroutine, steps the engine
 * and reads those marks. A routine advances only as frames run, so the number of frames between
 * two checks is part of what is tested.
 */
#include "Probe.h"

#include "engine/core/Time.h"

#include <cmath>

namespace tv::test {
namespace {

using Routines = EngineTest;

// Records how far its routines got. The -1 in endedAt means that WaitTwo has not finished, which
// the loop in the wait test relies on.
struct Waiter : Component {
    double endedAt = -1;
    long long endedFrame = -1;
    bool ran = false;
    Routine WaitTwo() {
        co_await WaitSeconds{2};
        endedAt = Time::time;
        endedFrame = Time::frameCount;
    }
    Routine Forever() {
        while (true) {
            co_await NextFrame{};
            ran = true;
        }
    }
};

class WaitLength : public EngineTest, public ::testing::WithParamInterface<float> {};

TEST_P(WaitLength, TwoSecondWaitEndsOnTheFirstFrameAtOrAfterTwoSeconds) {
    const float dt = GetParam();
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    Frames(1, dt);
    const double started = Time::time;
    w->StartCoroutine(w->WaitTwo());
    long long frames = 0;
    // The frame limit ends the loop if the routine never finishes, and the ASSERT below then
    // reports it.
    while (w->endedAt < 0 && frames < 10000) {
        engine.Frame(dt);
        ++frames;
    }
    ASSERT_GE(w->endedAt, 0);
    // With a dt of 0.7 the wait ends after 3 frames at about 2.1 s. That is past 2, while one
    // frame earlier, at 1.4 s, was not. The 1e-6 allows for rounding in the summed time.
    EXPECT_GE(w->endedAt - started, 2.0 - 1e-6);
    EXPECT_LT(w->endedAt - started - dt, 2.0 - 1e-6) << "it ended a frame late";
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, WaitLength, ::testing::Values(1.f / 60, 0.02f, 0.1f, 0.3f, 0.7f));

TEST_F(Routines, StopWhenTheirObjectIsDeactivatedOrDestroyed) {
    GameObject* a = GameObject::Create("a");
    auto* wa = a->AddComponent<Waiter>();
    GameObject* b = GameObject::Create("b");
    auto* wb = b->AddComponent<Waiter>();
    Frames(1);
    wa->StartCoroutine(wa->Forever());
    wb->StartCoroutine(wb->Forever());
    Frames(2);
    ASSERT_TRUE(wa->ran && wb->ran);
    // Cleared so that a true value later can only come from a routine that ran again.
    wa->ran = wb->ran = false;
    a->SetActive(false);
    Destroy(b);
    // b and its Waiter are gone after this frame, so wb must not be read from here on.
    Frames(1);
    EXPECT_FALSE(wa->ran);
    a->SetActive(true);  // a stopped routine does not come back
    Frames(3);
    EXPECT_FALSE(wa->ran);
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdateAndNextFrameOnTheFollowingFrame) {
    struct Order : Probe {
        Order() : Probe("o") {}
        Routine Steps() {
            Note("begin");
            co_await EndOfFrame{};
            Note("end-of-frame");
            co_await NextFrame{};
            Note("next-frame");
        }
        // Replaces Probe's own Start, so the journal has no o:Start entry.
        void Start() override { StartCoroutine(Steps()); }
    };
    GameObject::Create("o")->AddComponent<Order>();
    Frames(2);
    // In the second frame next-frame stands between Update and LateUpdate, so NextFrame resumes
    // after the one and before the other.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"o:Awake", "o:OnEnable", "o:begin", "o:Update", "o:LateUpdate",
                                                   "o:end-of-frame", "o:Update", "o:next-frame", "o:LateUpdate"}));
}

TEST_F(Routines, WaitUntilAndAwaitingAnotherRoutine) {
    struct Chain : Component {
        bool flag = false, innerDone = false, outerDone = false;
        Routine Inner() {
            co_await WaitUntil{[this] { return flag; }};
            innerDone = true;
        }
        Routine Outer() {
            co_await StartCoroutine(Inner());
            outerDone = true;
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<Chain>();
    Frames(1);
    c->StartCoroutine(c->Outer());
    Frames(5);
    EXPECT_FALSE(c->innerDone);
    c->flag = true;
    // Leaves time for Inner to see the flag and for Outer to resume after it.
    Frames(2);
    EXPECT_TRUE(c->innerDone);
    EXPECT_TRUE(c->outerDone);
}

TEST_F(Routines, StoppingOneLeavesTheOthers) {
    struct Two : Component {
        int a = 0, b = 0;
        Routine CountA() {
            while (true) {
                ++a;
                co_await NextFrame{};
            }
        }
        Routine CountB() {
            while (true) {
                ++b;
                co_await NextFrame{};
            }
        }
    };
    auto* t = GameObject::Create("t")->AddComponent<Two>();
    Frames(1);
    RoutineHandle ha = t->StartCoroutine(t->CountA());
    t->StartCoroutine(t->CountB());
    Frames(2);
    t->StopCoroutine(ha);
    // Sampled after the stop: from here a must stand still while b gains one per frame, 3 in 3
    // frames.
    const int a = t->a, b = t->b;
    Frames(3);
    EXPECT_EQ(t->a, a);
    EXPECT_EQ(t->b, b + 3);
}

}  // namespace
}  // namespace tv::test
