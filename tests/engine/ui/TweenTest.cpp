/*
 * Tweens are started on objects and images, frames are run, and the end value, the number of
 * frames taken and the callbacks are compared. A Tween is a handle that can be asked whether it is
 * still active, while the engine's frames move it along. Game-time tweens advance by the scaled
 * frame time and real-time ones by the unscaled. The callbacks append to a list in the fixture,
 * which shows both their order and that none ran twice.
 */
#include "UiFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Tween.h"

#include <vector>

namespace tv::test {
namespace {

class Tweens : public UiTest {
protected:
    // Frames of 1/60 s until the tween ends; a bound keeps a broken tween from hanging the test.
    int FramesUntilDone(const Tween& t, int limit = 2000) {
        int n = 0;
        while (t.IsActive() && n < limit) {
            Frames();
            ++n;
        }
        return n;
    }
    std::vector<const char*> calls;
};

TEST_F(Tweens, MoveReachesTheTargetOnGameTimeWithCallbacksOnce) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({1, 0, 0});
    Time::timeScale = 0.3f;
    Tween t = Tween::Move(car, {1, 0, 3}, 1.f)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { calls.push_back("start"); })
                  .OnComplete([&] { calls.push_back("complete"); });
    Frames(100);  // 1.67 s real is 0.5 s of game time
    EXPECT_NEAR(car->transform()->position().z, 1.5f, 0.05f);
    EXPECT_EQ(calls, (std::vector<const char*>{"start"}));
    const int more = FramesUntilDone(t);
    // 1 s of game time at 0.3 is 3.33 s real: 200 frames in all.
    EXPECT_NEAR(100 + more, 200, 2);
    EXPECT_EQ(car->transform()->position(), (Vector3{1, 0, 3}));
    EXPECT_EQ(calls, (std::vector<const char*>{"start", "complete"}));
}

TEST_F(Tweens, RealTimeTweenIgnoresTheTimeScale) {
    Image* panel = MakeImage("Panel", MakeCanvas(), {0, 0}, {10, 10});
    Time::timeScale = 0.3f;
    Tween t = Tween::Fade(panel, 0.f, 0.5f).SetRealTime();
    // 0.5 s at 60 frames a second is 30 frames; on game time at 0.3 it would take 100.
    EXPECT_NEAR(FramesUntilDone(t), 30, 1);
    EXPECT_EQ(panel->color.a, 0.f);
}

TEST_F(Tweens, StoppedClockHoldsAGameTimeTween) {
    GameObject* g = GameObject::Create("g");
    Time::timeScale = 0.f;
    Tween t = Tween::Move(g, {5, 0, 0}, 0.1f);
    // One second of real frames is ten times the tween's length, so a tween on real time would
    // have ended.
    Frames(60);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(g->transform()->position(), (Vector3{0, 0, 0}));
}

TEST_F(Tweens, EveryKindEndsOnItsTarget) {
    GameObject* canvas = MakeCanvas();
    Image* image = MakeImage("Badge", canvas, {0, 0}, {10, 10});
    auto* rt = image->GetComponent<RectTransform>();
    GameObject* wheel = GameObject::Create("Wheel");
    const Tween all[] = {
        Tween::ColorTo(image, Color{1, 0, 0, 0.5f}, 0.2f),
        Tween::AnchorPos(rt, {0, 300}, 0.3f).SetEase(Ease::OutBack),
        Tween::Rotate(wheel, {0, 90, 0}, 0.25f).SetEase(Ease::InOutSine),
    };
    // The tweens run side by side, so waiting for one also advances the others, and the order of
    // the waits does not matter.
    for (const auto& t : all) FramesUntilDone(t);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0.5f}));
    // OutBack passes its target on the way, so the exact match shows that it settles there.
    EXPECT_EQ(rt->anchoredPosition, (Vector2{0, 300}));
    EXPECT_NEAR(wheel->transform()->eulerAngles().y, 90, 1e-3f);
}

TEST_F(Tweens, TweenOfADestroyedObjectStopsQuietly) {
    GameObject* g = GameObject::Create("Coin");
    Tween t = Tween::Move(g, {0, 10, 0}, 1.f).OnComplete([&] { calls.push_back("complete"); });
    Frames(10);
    Destroy(g);
    Frames(2);
    EXPECT_FALSE(t.IsActive());
    // Together with the 12 frames before, this passes the 60th, at which the tween would have
    // completed.
    Frames(80);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Tweens, KillByObjectStopsOnlyThatObjectsTweens) {
    Image* a = MakeImage("A", MakeCanvas(), {0, 0}, {10, 10});
    GameObject* b = GameObject::Create("B");
    Tween ta = Tween::Fade(a, 0, 1).OnComplete([&] { calls.push_back("a"); });
    Tween tb = Tween::Move(b, {1, 1, 1}, 0.1f).OnComplete([&] { calls.push_back("b"); });
    Frames();
    // Kill returns how many tweens it stopped. It does not run their completion callbacks, which
    // is why only b is recorded.
    EXPECT_EQ(Tween::Kill(a->gameObject()), 1);
    FramesUntilDone(tb);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_EQ(calls, (std::vector<const char*>{"b"}));
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST_F(Tweens, KillWithCompleteJumpsToTheEnd) {
    GameObject* g = GameObject::Create("g");
    Tween t = Tween::Move(g, {2, 0, 0}, 5.f).OnComplete([&] { calls.push_back("complete"); });
    Frames(3);
    // The target and the callback are checked with no frame in between, so Kill must apply both
    // before it returns. After 3 frames the tween is only 0.05 s into its 5 s.
    t.Kill(true);
    EXPECT_EQ(g->transform()->position(), (Vector3{2, 0, 0}));
    EXPECT_EQ(calls, (std::vector<const char*>{"complete"}));
}

TEST_F(Tweens, TweenOfNothingNeverRuns) {
    // A null target still gives a handle that can be asked about its state, and nothing is added
    // to the running tweens.
    Tween t = Tween::Move(nullptr, {1, 1, 1}, 1.f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The list is written out by hand, so a new ease has to be added here to be covered.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic,
                   Ease::InOutSine, Ease::OutBack}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.f);  // overshoots before settling
}

}  // namespace
}  // namespace tv::test
