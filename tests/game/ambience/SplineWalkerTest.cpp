/*
 * Checks the spline's points and the walker that moves along it. The fixture lays a straight path,
 * so expected positions can be worked out by hand. Some tests call Advance with a chosen time step
 * to check the progress exactly, and one runs a real frame to see the object placed and turned.
 */
#include "game/ambience/SplineWalker.h"

#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ambience/BezierSpline.h"

namespace tv::test {
namespace {

class Walker : public GameTest {
protected:
    Walker() {
        if (!Engine::IsSceneRegistered("Empty")) Engine::RegisterScene("Empty", [](Scene&) {});
        app_->engine().LoadSceneNow("Empty");
        GameObject* path = GameObject::Create("Path");
        // An offset path tells world from local points: t 0.25 is halfway along the first curve,
        // local x 1.5, so world x 11.5.
        path->transform()->SetPosition({10, 0, 0});
        spline_ = path->AddComponent<BezierSpline>();
        // Two straight curves along x: 0..3, then 3..6 (local).
        for (int i = 0; i <= 6; ++i) spline_->points.push_back({float(i), 0, 0});
        walker_ = GameObject::Create("Walker")->AddComponent<SplineWalker>();
        walker_->spline = spline_;
        walker_->duration = 2;
    }
    BezierSpline* spline_;
    SplineWalker* walker_;
};

TEST_F(Walker, SplinePointsAreWorldSpaceAndClampedAtTheEnds) {
    struct Case {
        float t, x;
    } cases[] = {{0, 10}, {0.25f, 11.5f}, {0.5f, 13}, {0.75f, 14.5f}, {1, 16}, {1.5f, 16}, {-1, 10}};
    for (const Case& c : cases) EXPECT_NEAR(spline_->GetPoint(c.t).x, c.x, 1e-4) << c.t;
    // The derivative of the curve at t: three metres per unit of the curve's own parameter.
    EXPECT_NEAR(spline_->GetVelocity(0.5f).x, 3, 1e-4);
    EXPECT_NEAR(glm::length(spline_->GetDirection(0.3f)), 1, 1e-5);
    // Even a t that is not a number must give a usable position.
    EXPECT_FALSE(std::isnan(spline_->GetPoint(std::nanf("")).x));
}

// Progress moves by dt over the duration of 2. From 0.9 a step of 0.6 reaches 1.2, which Once
// holds at 1 and Loop wraps to 0.2; PingPong turns back at either end. Without isStop the walker
// stays enabled in every mode, even when it has arrived.
TEST_F(Walker, ModesAtTheEndOfThePath) {
    struct Case {
        SplineWalkerMode mode;
        bool forward;
        float start, dt;
        float progress;
        bool goingForward, enabled;
    } cases[] = {
        {SplineWalkerMode::Once, true, 0.9f, 0.6f, 1.f, true, true},
        {SplineWalkerMode::Loop, true, 0.9f, 0.6f, 0.2f, true, true},
        {SplineWalkerMode::PingPong, true, 0.8f, 0.8f, 0.8f, false, true},  // 1.2 -> 0.8
        {SplineWalkerMode::PingPong, false, 0.1f, 0.4f, 0.1f, true, true},  // -0.1 -> 0.1
        {SplineWalkerMode::Once, false, 0.5f, 0.2f, 0.4f, false, true},
    };
    for (const Case& c : cases) {
        walker_->mode = c.mode;
        walker_->goingForward = c.forward;
        walker_->progress = c.start;
        walker_->Advance(c.dt);
        EXPECT_NEAR(walker_->progress, c.progress, 1e-5) << int(c.mode) << " from " << c.start;
        EXPECT_EQ(walker_->goingForward, c.goingForward) << int(c.mode) << " from " << c.start;
        EXPECT_EQ(walker_->enabled(), c.enabled);
    }
}

TEST_F(Walker, ALoopWithStopDisablesItselfAfterOnePass) {
    walker_->mode = SplineWalkerMode::Loop;
    walker_->isStop = true;
    walker_->progress = 0.9f;
    // 0.9 plus 0.4 / 2 is 1.1, which still wraps to 0.1 although the walker switches itself off in
    // the same step.
    walker_->Advance(0.4f);
    EXPECT_NEAR(walker_->progress, 0.1f, 1e-5);
    EXPECT_FALSE(walker_->enabled());
}

TEST_F(Walker, PlacesAndTurnsItsObjectAlongThePath) {
    walker_->lookForward = true;
    walker_->progress = 0.5f;
    Frames(1);
    // The walker has no parent, so its local position can be compared with the spline's world
    // point.
    const Vector3 p = walker_->transform()->localPosition();
    EXPECT_NEAR(p.x, spline_->GetPoint(walker_->progress).x, 1e-4);
    EXPECT_GT(walker_->transform()->forward().x, 0.99f);
}

// Dividing the time step by a duration of 0 would give no usable progress, so the walker keeps the
// value it had.
TEST_F(Walker, ANonPositiveDurationStaysPut) {
    walker_->duration = 0;
    walker_->progress = 0.3f;
    walker_->Advance(0.5f);
    EXPECT_FLOAT_EQ(walker_->progress, 0.3f);
}

}  // namespace
}  // namespace tv::test
