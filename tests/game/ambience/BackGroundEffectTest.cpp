/*
 * Checks that BackGroundEffect recolours a gradient one key at a time, each change taking five
 * seconds. The test compares the keys with a saved copy midway, looks again after arrival, and
 * then checks that another change has begun.
 */
#include "game/ambience/BackGroundEffect.h"

#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Gradient.h"

namespace tv::test {
namespace {

class Backdrop : public GameTest {};

// Counts the keys whose red, green or blue differs at all; a change in alpha alone does not count.
int Changed(const Gradient& g, const std::array<Color, 3>& before) {
    int n = 0;
    for (int k = 0; k < 3; ++k)
        if (g.keys[k].r != before[k].r || g.keys[k].g != before[k].g || g.keys[k].b != before[k].b) ++n;
    return n;
}

TEST_F(Backdrop, OneKeyAtATimeDriftsOverFiveSecondsToAnOpaqueColour) {
    if (!Engine::IsSceneRegistered("Empty")) Engine::RegisterScene("Empty", [](Scene&) {});
    app_->engine().LoadSceneNow("Empty");
    GameObject* g = GameObject::Create("BackGround");
    auto* gradient = g->AddComponent<Gradient>();
    // With every alpha at 0, the key on its way to opaque is the only one above 0, which is how
    // the test finds it below.
    gradient->keys = {Color{0, 0, 0, 0}, Color{0, 0, 0, 0}, Color{0, 0, 0, 0}};
    g->AddComponent<BackGroundEffect>()->gradient = gradient;
    const auto start = gradient->keys;
    Frames(150);  // 2.5 s: one key on its way
    EXPECT_EQ(Changed(*gradient, start), 1);
    int moving = 0;
    for (int k = 0; k < 3; ++k)
        if (gradient->keys[k].a > 0) moving = k;
    EXPECT_NEAR(gradient->keys[moving].a, 0.5f, 0.03f);  // halfway from 0 to 1
    Frames(160);                                         // past 5 s: arrived
    EXPECT_FLOAT_EQ(gradient->keys[moving].a, 1.f);
    const auto arrived = gradient->keys;
    Frames(150);  // the next change has begun
    EXPECT_EQ(Changed(*gradient, arrived), 1);
    for (const Color& c : gradient->keys) {
        EXPECT_GE(c.r, 0.f);
        EXPECT_LE(c.r, 1.f);
    }
    // The middle of the gradient falls on the second of the three keys, so no blending shows
    // there.
    EXPECT_NEAR(gradient->Evaluate(0.5f).a, gradient->keys[1].a, 1e-6);
}

}  // namespace
}  // namespace tv::test
