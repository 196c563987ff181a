/*
 * Follows one bird through a whole round: perched, flying along a spline, gliding, landing and
 * perched again. The fixture builds an animator with four bool parameters, a walker that starts
 * disabled, and the bird component that drives both. The test reads the bools at chosen points of
 * the walker's progress.
 */
#include "game/ambience/BirdsAnims.h"

#include "../GameTest.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ambience/BezierSpline.h"
#include "game/ambience/SplineWalker.h"

namespace tv::test {
namespace {

class Bird : public GameTest {
protected:
    Bird() {
        if (!Engine::IsSceneRegistered("Empty")) Engine::RegisterScene("Empty", [](Scene&) {});
        app_->engine().LoadSceneNow("Empty");
        auto controller = std::make_shared<AnimatorController>("Bird");
        for (const char* p : {"Idle", "Fly", "TakeOff", "Glide"})
            controller->AddParameter(p, AnimatorParameterType::Bool);
        controller->AddState("Any", nullptr);

        auto* spline = GameObject::Create("Path")->AddComponent<BezierSpline>();
        // One cubic curve from x 0 to x 10. The two middle points at height 5 lift it to 3.75
        // halfway.
        spline->points = {{0, 0, 0}, {0, 5, 0}, {10, 5, 0}, {10, 0, 0}};
        GameObject* g = GameObject::Create("Bird (0)");
        g->transform()->SetPosition({0, 0, 0});
        animator_ = g->AddComponent<Animator>();
        animator_->SetController(controller);
        walker_ = g->AddComponent<SplineWalker>();
        walker_->spline = spline;
        walker_->duration = 2;
        walker_->mode = SplineWalkerMode::Loop;
        // With this flag a looping walker disables itself after one pass, which is how the flight
        // ends.
        walker_->isStop = true;
        walker_->SetEnabled(false);
        bird_ = g->AddComponent<BirdsAnims>();
        // One second on the perch: after 0.5 s the bird still sits, after 1.2 s it is under way.
        bird_->againFlyingTime = 1;
    }
    // Runs frames until game time has passed `seconds`.
    void For(float seconds) { Frames(int(seconds * 60.f + 0.5f)); }
    // Joins the names of all set bools, so two set at once show up as "Idle+TakeOff" instead of
    // one hiding the other.
    std::string Pose() const {
        std::string s;
        for (const char* p : {"Idle", "Fly", "TakeOff", "Glide"})
            if (animator_->GetBool(p)) s += s.empty() ? p : std::string("+") + p;
        return s;
    }
    Animator* animator_;
    SplineWalker* walker_;
    BirdsAnims* bird_;
};

TEST_F(Bird, PerchesFliesOnePassGlidesLandsAndPerchesAgain) {
    For(0.5f);
    EXPECT_FALSE(walker_->enabled());
    EXPECT_EQ(Pose(), "Idle");
    EXPECT_FLOAT_EQ(animator_->speed, 0.75f);
    For(0.7f);  // past the perch time
    ASSERT_TRUE(walker_->enabled());
    // The pass takes 2 s, so about 1.2 s after take-off the progress is near 0.6, well before the
    // glide.
    For(1.0f);
    EXPECT_EQ(Pose(), "Fly");
    EXPECT_GT(bird_->transform()->position().y, 1.f);
    while (walker_->progress < 0.92f) Frames(1);
    EXPECT_EQ(Pose(), "Glide");
    while (walker_->progress < 0.975f) Frames(1);
    EXPECT_EQ(Pose(), "TakeOff");
    while (walker_->enabled()) Frames(1);
    // One more frame lets the bird respond to the walker having stopped.
    Frames(1);
    // Perched again; the landing beat stays set until the next take-off (the bird's controller
    // lets "Idle" win over it).
    EXPECT_EQ(Pose(), "Idle+TakeOff");
    EXPECT_NEAR(bird_->transform()->position().x, 0, 1e-4);  // back on its perch
    // The perch timer has started over, so the next flight is a full wait away.
    EXPECT_LT(bird_->startFlyingAgainTimer, 0.1f);
}

}  // namespace
}  // namespace tv::test
