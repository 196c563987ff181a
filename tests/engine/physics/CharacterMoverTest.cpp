/*
 * Drives a CharacterMover through small physics scenes and checks where its feet end up and which
 * sides it reports touching. The fixture puts a floor and a walker in the scene; a test adds boxes
 * or bodies and calls Walk, which turns a speed and gravity into one Move per frame and then steps
 * the engine. The vertical speed is kept in the fixture between calls, so a fall or jump carries
 * on from one Walk to the next.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CharacterMover.h"

namespace tv::test {
namespace {

// A 1.8 m capsule of radius 0.3 with its object's origin at the feet, walking on a floor.
class Mover : public PhysicsTest {
protected:
    // The walker starts 5 cm up, so it has to fall before it is grounded. A centre at 0.9, half
    // the height, puts the capsule's bottom at the object's origin.
    Mover() {
        Ground();
        GameObject* g = Object("Walker", {0, 0.05f, 0});
        mover = g->AddComponent<CharacterMover>();
        mover->SetRadius(0.3f);
        mover->SetHeight(1.8f);
        mover->SetCenter({0, 0.9f, 0});
    }
    // Walks at `speed` (m/s, horizontal) with gravity for n frames, as a walking motor would.
    void Walk(const Vector3& speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            // On the ground a steady -1 m/s keeps pressing the capsule down, so each move finds
            // the floor again; in the air the speed builds up. The grounded state comes from the
            // move before this one.
            fall = mover->isGrounded() ? -1.f : fall - 9.81f * kFrame;
            mover->Move((speed + Vector3(0, fall, 0)) * kFrame);
            Frames(1);
        }
    }
    Vector3 Feet() const { return mover->transform()->position(); }
    CharacterMover* mover;
    float fall = 0;
};

TEST_F(Mover, SettlesOnTheGroundAndIsGrounded) {
    EXPECT_FALSE(mover->isGrounded());
    Walk({0, 0, 0}, 20);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_EQ(mover->collisionFlags(), CharacterMover::Below);
    EXPECT_NEAR(Feet().y, 0, 0.02f);
}

TEST_F(Mover, SlidesAlongAWall) {
    Box("Wall", {1.5f, 1.5f, 0}, {1, 3, 20});  // its face at x = 1
    Walk({0, 0, 0}, 5);
    Walk({2, 0, 2}, 50);  // 2 m each way if nothing were there
    // The capsule's side stops at the wall, 1 - 0.3 = 0.7, while the movement along z goes on in
    // full.
    EXPECT_NEAR(Feet().x, 0.7f, 0.03f);
    EXPECT_NEAR(Feet().z, 2, 0.1f);
    EXPECT_TRUE(mover->collisionFlags() & CharacterMover::Sides);
    EXPECT_TRUE(mover->isGrounded());
}

TEST_F(Mover, StepsOverASmallBumpButNotATallBox) {
    Box("Bump", {0, 0.1f, 2}, {4, 0.2f, 1});   // 0.2 m, under the 0.3 m step
    Box("Crate", {0, 0.3f, 5}, {4, 0.6f, 1});  // 0.6 m
    Walk({0, 0, 0}, 5);
    Walk({0, 0, 2}, 50);  // onto the bump
    EXPECT_NEAR(Feet().z, 2, 0.05f);
    EXPECT_NEAR(Feet().y, 0.2f, 0.03f);
    // A hundred frames would carry it 4 m, to z = 6. It steps down off the bump at z = 2.5 and
    // meets the crate's face at 4.5.
    Walk({0, 0, 2}, 100);
    EXPECT_NEAR(Feet().z, 4.5f - 0.3f, 0.03f);  // stopped at the crate
    EXPECT_NEAR(Feet().y, 0, 0.03f);
}

TEST_F(Mover, JumpsAndLandsAgain) {
    Walk({0, 0, 0}, 5);
    ASSERT_TRUE(mover->isGrounded());
    fall = 5;  // take-off speed
    // The first move is made by hand, because Walk would replace the take-off speed with -1 while
    // the mover is still grounded.
    mover->Move({0, fall * kFrame, 0});
    EXPECT_FALSE(mover->isGrounded());
    float top = 0;
    for (int i = 0; i < 30; ++i) {
        Walk({0, 0, 0}, 1);
        top = std::max(top, Feet().y);
    }
    // The height is v² / 2g = 25 / 19.62, about 1.27 m, reached after some 26 frames, within the
    // 30 watched.
    EXPECT_NEAR(top, 5 * 5 / (2 * 9.81f), 0.1f);
    Walk({0, 0, 0}, 40);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(Feet().y, 0, 0.02f);
}

TEST_F(Mover, HitsItsHeadOnACeiling) {
    Box("Ceiling", {0, 2.3f, 0}, {4, 0.2f, 4});  // underside at 2.2 m
    Walk({0, 0, 0}, 5);
    EXPECT_EQ(mover->Move({0, 1, 0}), CharacterMover::Above);
    // The head meets the ceiling after 2.2 - 1.8 = 0.4 m of the 1 m asked for.
    EXPECT_NEAR(Feet().y, 0.4f, 0.03f);
}

TEST_F(Mover, ClimbsAGentleRampButNotASteepOne) {
    for (auto [degrees, climbs] : {std::pair{30.f, true}, std::pair{60.f, false}}) {
        BoxCollider* ramp = Box("Ramp", {0, 0, 3}, {4, 0.2f, 6});
        // The negative angle lifts the far end; the near half sinks into the floor, so the ramp
        // rises out of it just before z = 3.
        ramp->transform()->SetEulerAngles({-degrees, 0, 0});
        // Place and fall speed are reset so that the second ramp is met just as the first was.
        mover->transform()->SetPosition({0, 0.05f, 1});
        fall = 0;
        Walk({0, 0, 0}, 5);
        Walk({0, 0, 2}, 75);  // to z = 4, 0.7 m up a 30 degree ramp
        EXPECT_EQ(Feet().y > 0.5f, climbs) << degrees << " degrees, at " << Feet().y;
        Destroy(ramp->gameObject());
        Frames(1);
    }
}

TEST_F(Mover, IsStoppedByABodyWithoutPushingIt) {
    Rigidbody* crate = Box("Crate", {0, 0.5f, 2}, {1, 1, 1})->gameObject()->AddComponent<Rigidbody>();
    Walk({0, 0, 0}, 10);
    // Taken after ten frames, so the crate's own settling isn't mistaken for a push.
    const Vector3 before = crate->transform()->position();
    Walk({0, 0, 2}, 50);
    EXPECT_NEAR(Feet().z, 1.5f - 0.3f, 0.03f);
    EXPECT_NEAR(glm::distance(crate->transform()->position(), before), 0, 0.01f);
}

TEST_F(Mover, BodiesLandOnIt) {
    Walk({0, 0, 0}, 5);
    // Dropped right over the middle, the ball comes to rest on top of the capsule.
    Rigidbody* ball = Ball("Ball", {0, 4, 0}, 0.2f);
    Frames(100);
    EXPECT_NEAR(ball->transform()->position().y, 1.8f + 0.2f, 0.05f);
}

TEST_F(Mover, TriggersSeeItComeAndGo) {
    auto* zone = Box("Zone", {0, 1, 3}, {2, 2, 1}, true)->gameObject()->AddComponent<Listener>();
    auto* ears = mover->gameObject()->AddComponent<Listener>();
    Walk({0, 0, 0}, 5);
    Walk({0, 0, 2}, 100);
    // The zone spans z = 2.5 to 3.5 and the walk ends near 4, clear of it by more than the radius.
    // The lists must match exactly, so a repeated event fails too.
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Walker", "exit:Walker"}));
    EXPECT_EQ(ears->events, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    EXPECT_GT(Feet().z, 3.9f);
}

TEST_F(Mover, RefusesToMoveWhenDisabledOrByNonsense) {
    Walk({0, 0, 0}, 5);
    const Vector3 at = Feet();
    EXPECT_EQ(mover->Move({NAN, 0, 0}), CharacterMover::None);
    mover->SetEnabled(false);
    EXPECT_EQ(mover->Move({1, 0, 0}), CharacterMover::None);
    // Compared exactly: a refused move must not shift the object at all.
    EXPECT_EQ(Feet(), at);
}

}  // namespace
}  // namespace tv::test
