/*
 * Runs bodies through fixed steps of 0.02 s and compares their motion with simple mechanics, so 50
 * frames stand for one second at normal time scale. Tests set a body up through its setters, let
 * frames pass and then read velocity, position or the events a Listener collected. Tolerances
 * leave room for the error of stepping compared with the exact formula. Tests that loop over cases
 * destroy their ball and run one more frame, because destruction waits for the frame's end and a
 * leftover ball would be in the way of the next.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <vector>

namespace tv::test {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, FallsUnderGravity) {
    Rigidbody* ball = Ball("Ball", {0, 10, 0});
    Frames(50);  // one second
    EXPECT_NEAR(ball->velocity().y, -9.81f, 0.01f);
    // The formula gives 10 - 9.81 / 2 = 5.095; the tolerance of 0.1 covers the difference made by
    // moving in 50 steps.
    EXPECT_NEAR(ball->transform()->position().y, 5, 0.1f);
    EXPECT_FALSE(ball->IsSleeping());
}

TEST_F(Bodies, TimeScaleSlowsTheFall) {
    Rigidbody* ball = Ball("Ball", {0, 10, 0});
    Time::timeScale = 0.3f;
    Frames(50);  // 0.3 s of game time
    EXPECT_NEAR(ball->velocity().y, -9.81f * 0.3f, 0.01f);
    // In 0.3 s the ball falls 0.5 × 9.81 × 0.09 = 0.44 m, against 4.9 m at full speed.
    EXPECT_NEAR(ball->transform()->position().y, 10 - 0.5f * 9.81f * 0.09f, 0.05f);
}

TEST_F(Bodies, KinematicBodyStaysFrozenAndIgnoresForces) {
    Rigidbody* box = Box("Crate", {0, 3, 0}, {1, 1, 1})->gameObject()->AddComponent<Rigidbody>();
    box->SetKinematic(true);
    box->AddForce({0, 100, 0}, ForceMode::Impulse);
    box->SetVelocity({5, 0, 0});
    Frames(50);
    EXPECT_EQ(box->transform()->position(), Vector3(0, 3, 0));
    EXPECT_EQ(box->velocity(), Vector3(0));
    // The push and the velocity given above must be dropped, not saved up: an impulse of 100 on
    // the 1 kg crate would now throw it upwards instead of letting it fall.
    box->SetKinematic(false);
    Frames(10);
    EXPECT_LT(box->transform()->position().y, 3);
}

TEST_F(Bodies, CollisionReachesBothObjectsWithRelativeVelocity) {
    Ground();
    auto* ground = GameObject::Find("Ground")->AddComponent<Listener>();
    GameObject::Find("Ground")->tag = "Road";
    Rigidbody* ball = Ball("Ball", {0, 5.5f, 0});
    auto* ears = ball->gameObject()->AddComponent<Listener>();
    Frames(100);
    // Checked with ASSERT because the records are indexed below. A single entry also means that
    // lying on the ground does not report again.
    ASSERT_EQ(ears->events, (std::vector<std::string>{"hit:Ground"}));
    ASSERT_EQ(ground->events, (std::vector<std::string>{"hit:Ball"}));
    const Collision& seenByBall = ears->collisions[0];
    const float impact = std::sqrt(2 * 9.81f * 5);  // from 5 m
    // Each side gets the contact from its own view: the velocity is the receiver's relative to the
    // other, and the normal points from the other to the receiver. The ball sees -9.9 m/s and a
    // normal up, the ground +9.9 and a normal down.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, -impact, 0.3f);
    EXPECT_NEAR(seenByBall.relativeVelocity.x, 0, 1e-3f);
    EXPECT_EQ(seenByBall.gameObject->name, "Ground");
    EXPECT_EQ(seenByBall.tag(), "Road");
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    ASSERT_FALSE(seenByBall.contacts.empty());
    EXPECT_GT(seenByBall.contacts[0].normal.y, 0.99f);  // from the ground towards the ball
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0, 0.05f);
    EXPECT_GT(seenByBall.impulse.y, 0);
    const Collision& seenByGround = ground->collisions[0];
    EXPECT_NEAR(seenByGround.relativeVelocity.y, impact, 0.3f);
    EXPECT_EQ(seenByGround.rigidbody, ball);
    EXPECT_EQ(seenByGround.transform, ball->transform());
    EXPECT_LT(seenByGround.contacts[0].normal.y, -0.99f);
}

TEST_F(Bodies, KinematicBodyStillReportsContacts) {
    Rigidbody* table = Box("Table", {0, 0, 0}, {4, 1, 4})->gameObject()->AddComponent<Rigidbody>();
    table->SetKinematic(true);
    auto* ears = table->gameObject()->AddComponent<Listener>();
    Ball("Ball", {0, 2, 0});
    Frames(60);
    EXPECT_EQ(ears->events, (std::vector<std::string>{"hit:Ball"}));
    // The table top is at 0.5 and the ball's radius is 0.5, so it rests at 1; the kinematic table
    // must hold it without giving way.
    EXPECT_NEAR(GameObject::Find("Ball")->transform()->position().y, 1, 0.05f);
}

TEST_F(Bodies, BouncyBallBouncesOnABouncyFloor) {
    Ground();
    GameObject::Find("Ground")->GetComponent<BoxCollider>()->SetBounciness(0.8f);
    Rigidbody* ball = Ball("Ball", {0, 3, 0});
    ball->GetComponent<SphereCollider>()->SetBounciness(0.8f);
    float lowest = 10, risingAfter = 0;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        lowest = std::min(lowest, ball->transform()->position().y);
        // Upward speed counts only once the ball has been down at the floor. It falls 2.5 m and
        // lands at about 7 m/s, so a bounce of 0.8 sends it up at about 5.6.
        if (lowest < 0.6f) risingAfter = std::max(risingAfter, ball->velocity().y);
    }
    EXPECT_GT(risingAfter, 4);
}

TEST_F(Bodies, ForceModesChangeTheVelocityByTheirRule) {
    // Each push is chosen to end at 1 m/s. Impulse divides by the mass, 2 / 2; VelocityChange
    // ignores it; Force takes mass and step, 100 × 0.02 / 2; Acceleration takes the step alone, 50
    // × 0.02.
    struct Case {
        ForceMode mode;
        Vector3 push;
    } cases[] = {{ForceMode::Impulse, {2, 0, 0}},
                 {ForceMode::VelocityChange, {1, 0, 0}},
                 {ForceMode::Force, {100, 0, 0}},  // 2 kg for one 0.02 s step
                 {ForceMode::Acceleration, {50, 0, 0}}};
    for (const auto& c : cases) {
        Rigidbody* ball = Ball("Ball", {0, 0, 0});
        ball->SetMass(2);
        ball->SetUseGravity(false);
        Frames(1);
        ball->AddForce(c.push, c.mode);
        Frames(1);
        EXPECT_NEAR(ball->velocity().x, 1, 1e-3f) << static_cast<int>(c.mode);
        Destroy(ball->gameObject());
        Frames(1);
    }
}

TEST_F(Bodies, ForceOffCentreSpinsUnlessRotationIsFrozen) {
    for (bool frozen : {false, true}) {
        Rigidbody* ball = Ball("Ball", {0, 0, 0});
        ball->SetUseGravity(false);
        ball->SetFreezeRotation(frozen);
        // The push acts 0.5 m from the centre, a turning impulse of 0.5. A solid ball of 1 kg and
        // 0.5 m has an inertia of 0.4 × 0.25 = 0.1, so it spins at 5 rad/s and a point 0.5 m out
        // moves 2.5 m/s faster than the centre.
        ball->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
        Frames(1);
        EXPECT_NEAR(ball->velocity().z, 1, 1e-3f);
        EXPECT_EQ(glm::length(ball->angularVelocity()) > 0.1f, !frozen);
        EXPECT_NEAR(glm::length(ball->GetPointVelocity({0.5f, 0, 0}) - ball->velocity()), frozen ? 0 : 2.5f,
                    0.3f);
        Destroy(ball->gameObject());
        Frames(1);
    }
}

TEST_F(Bodies, DragSlowsEachStep) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->SetUseGravity(false);
    ball->SetDrag(1);
    ball->SetVelocity({10, 0, 0});
    Frames(50);
    // Each step takes off drag × step = 2 % of the speed, which leaves 0.98^50 = 0.364 of it,
    // about 3.64 m/s.
    EXPECT_NEAR(ball->velocity().x, 10 * std::pow(0.98f, 50.f), 0.05f);
}

TEST_F(Bodies, RestingBodyFallsAsleepAndWakesUp) {
    Ground();
    Rigidbody* box = Box("Crate", {0, 0.5f, 0}, {1, 1, 1})->gameObject()->AddComponent<Rigidbody>();
    auto* ears = box->gameObject()->AddComponent<Listener>();
    Frames(250);
    EXPECT_TRUE(box->IsSleeping());
    EXPECT_EQ(ears->events.size(), 1u);  // resting contact does not meet again
    box->WakeUp();
    EXPECT_FALSE(box->IsSleeping());
    // The push must lift the crate at once: at 10 m/s it rises almost 1 m in five steps.
    box->AddForce({0, 10, 0}, ForceMode::VelocityChange);
    Frames(5);
    EXPECT_GT(box->transform()->position().y, 0.8f);
}

// More resting contacts than the contact pools hold up front: every crate still lands.
TEST_F(Bodies, CratesBeyondTheContactPoolsStillLand) {
    Ground();
    std::vector<Rigidbody*> crates;
    // A grid of 20 by 20 with 2 m between centres, so the 1 m crates never touch each other. The
    // division i / 20 drops the remainder on purpose to give the row.
    for (int i = 0; i < 400; ++i)
        crates.push_back(Box("Crate", {(i % 20) * 2.f - 20, 1.5f, (i / 20) * 2.f - 20}, {1, 1, 1})
                             ->gameObject()
                             ->AddComponent<Rigidbody>());
    Frames(100);
    for (Rigidbody* crate : crates) EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(Bodies, SleepingBodyWakesWhenItsSupportGoesOrAZoneAppears) {
    BoxCollider* shelf = Box("Shelf", {0, 2, 0}, {2, 0.2f, 2});
    Rigidbody* box = Box("Crate", {0, 2.6f, 0}, {1, 1, 1})->gameObject()->AddComponent<Rigidbody>();
    Frames(250);
    ASSERT_TRUE(box->IsSleeping());
    auto* zone = Box("Zone", {0, 2.6f, 0}, {3, 3, 3}, true)->gameObject()->AddComponent<Listener>();
    // The crate sleeps when the zone appears around it, and the overlap must be found all the
    // same. The second long wait lets it fall asleep again if that woke it.
    Frames(2);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Crate"}));
    Frames(250);
    ASSERT_TRUE(box->IsSleeping());
    shelf->SetEnabled(false);
    Frames(20);
    EXPECT_FALSE(box->IsSleeping());
    // Without the shelf the crate falls about 0.8 m in 0.4 s, from 2.6 to 1.8; a crate left asleep
    // would hang in the air.
    EXPECT_LT(box->transform()->position().y, 2.3f);
}

TEST_F(Bodies, ChildCollidersFormOneBodyAroundTheirCentre) {
    GameObject* dumbbell = Object("Dumbbell", {0, 5, 0});
    Object("Left", {-1, 5, 0}, dumbbell->transform())->AddComponent<BoxCollider>();
    Object("Right", {3, 5, 0}, dumbbell->transform())->AddComponent<BoxCollider>();
    auto* body = dumbbell->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    Frames(1);
    // Two equal boxes at x = -1 and 3 balance at x = 1, away from the object's origin.
    // centerOfMass is relative to the object, worldCenterOfMass adds its position.
    EXPECT_NEAR(glm::distance(body->centerOfMass(), Vector3(1, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(body->worldCenterOfMass(), Vector3(1, 5, 0)), 0, 1e-4f);
    // Spinning about the centre of mass carries both children around it.
    body->SetAngularVelocity({0, 3.14159265f, 0});
    Frames(50);
    // One second at pi rad/s is half a turn about x = 1, so the two ends swap places. Turning
    // about the object's origin would put the left box at x = 1 instead.
    EXPECT_NEAR(glm::distance(GameObject::Find("Dumbbell/Left")->transform()->position(), Vector3(3, 5, 0)),
                0, 0.05f);
    EXPECT_NEAR(glm::distance(GameObject::Find("Dumbbell/Right")->transform()->position(), Vector3(-1, 5, 0)),
                0, 0.05f);
    // A centre set by hand replaces the computed one and must survive the next step.
    body->SetCenterOfMass({0, -1, 0});
    Frames(1);
    EXPECT_EQ(body->centerOfMass(), Vector3(0, -1, 0));
}

TEST_F(Bodies, APartMovedAgainstTheBodyTakesItsNewPlace) {
    GameObject* car = Object("Car", {0, 0, 0});
    car->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    BoxCollider* door = Box("Door", {1.05f, 0, 0}, {0.1f, 1, 1});
    door->transform()->SetParent(car->transform());
    Frames(2);
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {-1, 0, 0}));
    EXPECT_NEAR(Physics::Raycast({5, 0, 0}, {-1, 0, 0})->distance, 5 - 1.1f, 1e-3f);
    // The body itself does not move here, so the step must notice that a child has shifted within
    // it and place its shape anew. The outer face goes from 1.05 + 0.05 = 1.1 to 2.1.
    door->transform()->SetLocalPosition({2.05f, 0, 0});  // swung out
    Frames(1);
    auto hit = Physics::Raycast({5, 0, 0}, {-1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, door);
    EXPECT_NEAR(hit->distance, 5 - 2.1f, 1e-3f);
}

TEST_F(Bodies, MovingTheTransformTeleportsADynamicBody) {
    Rigidbody* ball = Ball("Ball", {0, 10, 0});
    Frames(10);
    ball->transform()->SetPosition({5, 20, 0});
    Frames(1);
    EXPECT_NEAR(ball->transform()->position().x, 5, 1e-3f);
    EXPECT_GT(ball->transform()->position().y, 19.9f);
    // Ten steps bring the fall to about -1.96 m/s and the step after the move to -2.16, so a value
    // below -2 proves that setting the transform kept the velocity.
    EXPECT_LT(ball->velocity().y, -2);  // keeps falling
    // Unlike the move through the transform, Teleport stops the body: one step later it has gained
    // just 9.81 × 0.02 = 0.196 m/s.
    ball->Teleport({0, 30, 0}, kIdentity);
    EXPECT_EQ(ball->velocity(), Vector3(0));
    Frames(1);
    EXPECT_NEAR(ball->velocity().y, -9.81f * 0.02f, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().y, 30, 0.01f);
}

TEST_F(Bodies, KinematicMovePositionPushesADynamicBody) {
    Rigidbody* pusher = Box("Pusher", {-2, 0, 0}, {1, 1, 1})->gameObject()->AddComponent<Rigidbody>();
    pusher->SetKinematic(true);
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->SetUseGravity(false);
    Frames(1);
    for (int i = 0; i < 50; ++i) {
        // The target is taken from the current transform, so each move has to be finished by the
        // next frame. 50 moves of 0.06 m go from -2 to 1, at 3 m/s, and that speed must pass to
        // the ball on contact.
        pusher->MovePosition(pusher->transform()->position() + Vector3(0.06f, 0, 0));
        Frames(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1, 1e-3f);
    EXPECT_GT(ball->transform()->position().x, 1.4f);
    EXPECT_GT(ball->velocity().x, 1);
}

TEST_F(Bodies, TorqueSpinsAndMoveRotationTurns) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->SetUseGravity(false);
    ball->SetAngularDrag(0);
    // VelocityChange sets the spin directly in radians per second, without regard to the inertia.
    ball->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    Frames(1);
    EXPECT_NEAR(ball->angularVelocity().y, 2, 1e-3f);
    Rigidbody* gate = Box("Gate", {5, 0, 0}, {1, 1, 1})->gameObject()->AddComponent<Rigidbody>();
    gate->SetKinematic(true);
    gate->MoveRotation(Euler(0, 90, 0));
    Frames(1);
    EXPECT_NEAR(Angle(gate->transform()->rotation(), Euler(0, 90, 0)), 0, 0.01f);
    EXPECT_NEAR(glm::distance(gate->transform()->position(), Vector3(5, 0, 0)), 0, 1e-4f);
}

TEST_F(Bodies, FastContinuousBodyDoesNotPassThroughAThinWall) {
    Box("Wall", {0, 0, 5}, {4, 4, 0.1f});
    for (bool continuous : {false, true}) {
        Rigidbody* ball = Ball("Ball", {0, 0, 0}, 0.2f);
        ball->SetUseGravity(false);
        ball->SetContinuousCollision(continuous);
        // Steps land at z = 3 and 6, and with a radius of 0.2 the ball touches the wall at
        // neither. Without the continuous check it is therefore expected to pass through, which
        // shows that the wall really is thin enough for the test.
        ball->SetVelocity({0, 0, 150});  // 3 m a step
        Frames(10);
        EXPECT_EQ(ball->transform()->position().z < 5, continuous);
        Destroy(ball->gameObject());
        Frames(1);
    }
}

TEST_F(Bodies, NonsenseIsRefused) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->SetMass(-1);
    ball->SetMass(NAN);
    EXPECT_EQ(ball->mass(), 1);
    ball->SetVelocity({NAN, 0, 0});
    ball->AddForce({0, INFINITY, 0}, ForceMode::Impulse);
    ball->AddTorque({NAN, 0, 0});
    ball->MovePosition({0, NAN, 0});
    Frames(5);
    EXPECT_TRUE(std::isfinite(ball->transform()->position().y));
    // Five steps of plain gravity give 9.81 × 0.1, so none of the refused calls has left a trace
    // in the motion.
    EXPECT_NEAR(ball->velocity().y, -9.81f * 0.1f, 1e-3f);
}

TEST_F(Bodies, GravityOfTheWorldCanChange) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    PhysicsWorld::Get().SetGravity({0, 0, 0});
    Frames(10);
    EXPECT_EQ(ball->velocity(), Vector3(0));
    // The ball exists before either change, so gravity must be read as the steps run and not once
    // when the body is made.
    PhysicsWorld::Get().SetGravity({1, 0, 0});
    Frames(50);
    EXPECT_NEAR(ball->velocity().x, 1, 1e-3f);
}

TEST_F(Bodies, DisablingABodyLeavesItsCollidersStaticInPlace) {
    Rigidbody* box = Box("Crate", {0, 5, 0}, {1, 1, 1})->gameObject()->AddComponent<Rigidbody>();
    Frames(10);
    box->SetEnabled(false);
    const float y = box->transform()->position().y;
    Frames(10);
    // Compared exactly: a disabled body must not write to its transform any more. Its collider
    // stays in the world without a body, with its top at y + 0.5.
    EXPECT_EQ(box->transform()->position().y, y);
    auto hit = Physics::Raycast({0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
}

}  // namespace
}  // namespace tv::test
