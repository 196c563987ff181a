/*
 * Checks when trigger callbacks arrive, on which objects and in what order, by comparing the event
 * lists of Listeners on both sides of an overlap. Entering is found during a step, so tests move a
 * ball and run frames before they look. Disabling or deactivating something inside a trigger
 * reports the exit within the call itself, while Destroy waits for the end of the frame. Whole
 * lists are mostly compared, so a repeated or missing event fails as well as a wrong one.
 */
#include "PhysicsFixture.h"

#include "engine/physics/SphereCollider.h"

namespace tv::test {
namespace {

// No frame runs in the constructor, so a test can still place the ball before the first step. At x
// = -5 it starts well outside the zone, which ends at -1.
class Triggers : public PhysicsTest {
protected:
    // A 2 m trigger cube at the origin with a listener; a weightless ball listening too.
    Triggers() {
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true)->gameObject()->AddComponent<Listener>();
        ball = Ball("Ball", {-5, 0, 0});
        ball->SetUseGravity(false);
        ballEars = ball->gameObject()->AddComponent<Listener>();
    }
    // Plain pointers that the fixture never deletes; once the ball's object is destroyed, ball and
    // ballEars must not be used.
    Listener* zone;
    Rigidbody* ball;
    Listener* ballEars;
};

TEST_F(Triggers, BodyMovingThroughEntersOnceAndLeavesOnce) {
    ball->SetVelocity({5, 0, 0});
    // 20 steps at 5 m/s bring the centre to x = -3, and the ball touches the zone from -1.5
    // onwards.
    Frames(20);  // 2 m: not there yet
    EXPECT_TRUE(zone->events.empty());
    Frames(100);  // through and 5 m beyond
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_EQ(ballEars->events, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    EXPECT_GT(ball->transform()->position().x, 5);  // a trigger does not stop anything
}

TEST_F(Triggers, DisablingInsideExitsAndEnablingInsideEntersAgain) {
    ball->transform()->SetPosition({0, 0, 0});
    Frames(2);
    ASSERT_EQ(zone->events, (std::vector<std::string>{"enter:Ball"}));
    auto* sphere = ball->GetComponent<SphereCollider>();
    sphere->SetEnabled(false);
    // Read without a frame in between: the exit comes from inside SetEnabled. Entering again needs
    // a step, hence the frames after enabling.
    EXPECT_EQ(zone->events.back(), "exit:Ball");
    Frames(3);
    EXPECT_EQ(zone->events.size(), 2u);
    sphere->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Ball", "exit:Ball", "enter:Ball"}));
}

TEST_F(Triggers, DeactivatingTheObjectInsideExits) {
    ball->transform()->SetPosition({0, 0, 0});
    Frames(2);
    ball->gameObject()->SetActive(false);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
}

TEST_F(Triggers, DestroyedColliderInsideExitsAtTheEndOfTheFrame) {
    ball->transform()->SetPosition({0, 0, 0});
    Frames(2);
    Destroy(ball->gameObject());
    EXPECT_EQ(zone->events.size(), 1u);  // destruction waits for the frame's end
    Frames(1);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    Frames(3);
    EXPECT_EQ(zone->events.size(), 2u);
}

TEST_F(Triggers, DisablingTheTriggerTellsTheBodyInside) {
    ball->transform()->SetPosition({0, 0, 0});
    Frames(2);
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(ballEars->events, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    // The listener beside the switched-off trigger gets no exit; the event goes to the body's
    // side.
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Ball"}));
}

// Turns off whatever comes in, as a pick-up would.
class Swallower : public Listener {
public:
    void OnTriggerEnter(Collider& other) override {
        // The event must be recorded first. Turning the object off sends the exit at once, within
        // this call, so the other order would log the exit ahead of the enter.
        Listener::OnTriggerEnter(other);
        other.gameObject()->SetActive(false);
    }
};

TEST_F(Triggers, ACallbackMayTurnOffWhatEntered) {
    auto* eater = Box("Eater", {0, 0, 5}, {2, 2, 2}, true)->gameObject()->AddComponent<Swallower>();
    Rigidbody* second = Ball("Ball2", {0, 0, 5});
    second->SetUseGravity(false);
    ball->transform()->SetPosition({0, 0, 5.2f});
    Frames(2);
    // Each exit directly follows its enter, before the second ball is reported, because it is sent
    // while the callback still runs. The step must cope with overlaps that end while it is
    // reporting them.
    EXPECT_EQ(eater->events,
              (std::vector<std::string>{"enter:Ball", "exit:Ball", "enter:Ball2", "exit:Ball2"}));
    EXPECT_EQ(ballEars->events, (std::vector<std::string>{"enter:Eater"}));  // heard first, then turned off
    Frames(2);
    EXPECT_EQ(eater->events.size(), 4u);
}

TEST_F(Triggers, TwoOverlappingTriggersEachSeeTheBody) {
    auto* second = Box("Zone2", {1.5f, 0, 0}, {2, 2, 2}, true)->gameObject()->AddComponent<Listener>();
    ball->SetVelocity({5, 0, 0});
    // The ball then fills 0.5 to 1.5, within the first zone's -1 to 1 and the second's 0.5 to 2.5.
    // After 60 more frames it is at x = 7, out of both.
    Frames(60);  // at x = 1: inside both
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Ball"}));
    EXPECT_EQ(second->events, (std::vector<std::string>{"enter:Ball"}));
    EXPECT_EQ(ballEars->events, (std::vector<std::string>{"enter:Zone", "enter:Zone2"}));
    Frames(60);
    EXPECT_EQ(zone->events.back(), "exit:Ball");
    EXPECT_EQ(second->events.back(), "exit:Ball");
    EXPECT_EQ(ballEars->events.size(), 4u);
}

TEST_F(Triggers, ACallbackReachesTheBodysObjectWhenTheColliderIsOnAChild) {
    GameObject* car = Object("Car", {-5, 3, 0});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* carEars = car->AddComponent<Listener>();
    GameObject* shell = Object("Shell", {-5, 3, 0}, car->transform());
    shell->AddComponent<BoxCollider>();
    auto* shellEars = shell->AddComponent<Listener>();
    body->SetVelocity({0, -5, 0});
    car->transform()->SetPosition({0, 3, 0});
    Frames(40);
    // The body's object and the collider's object both hear of the zone, while the zone is told of
    // the collider's object, Shell, and not of Car.
    EXPECT_EQ(carEars->events.front(), "enter:Zone");
    EXPECT_EQ(shellEars->events.front(), "enter:Zone");
    EXPECT_EQ(zone->events.front(), "enter:Shell");
}

TEST_F(Triggers, KinematicBodyMovedThroughItsTransformEnters) {
    ball->SetKinematic(true);
    Frames(2);
    ball->transform()->SetPosition({0.5f, 0, 0});
    Frames(2);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter:Ball"}));
}

TEST_F(Triggers, StaticColliderPlacedInATriggerIsNotReported) {
    // Neither side has a rigid body, and such a pair sends no events.
    Box("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Frames(3);
    EXPECT_TRUE(zone->events.empty());
}

TEST_F(Triggers, DisabledListenerHearsNothing) {
    zone->SetEnabled(false);
    ball->transform()->SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_TRUE(zone->events.empty());
    // Disabling one listener silences that side alone; the ball is still told.
    EXPECT_EQ(ballEars->events, (std::vector<std::string>{"enter:Zone"}));
}

TEST_F(Triggers, LoadingAnotherSceneEndsOverlapsQuietly) {
    // A listener that survives the load must not hear about the departing zone.
    GameObject* keeper = Object("Keeper", {0, 0, 0});
    DontDestroyOnLoad(keeper);
    keeper->AddComponent<SphereCollider>()->SetTrigger(true);
    auto* kept = keeper->AddComponent<Listener>();
    ball->transform()->SetPosition({0, 0, 0});
    Frames(2);
    ASSERT_EQ(kept->events, (std::vector<std::string>{"enter:Ball"}));
    // The new scene is empty, so the ball and the zone go with the old one and their pointers are
    // not used again. The keeper must hear no exit for them, yet its trigger has to go on working
    // for a body made afterwards.
    Engine::RegisterScene("EmptyYard", [](Scene&) {});
    ASSERT_TRUE(engine.LoadSceneNow("EmptyYard"));
    Frames(3);
    EXPECT_EQ(kept->events, (std::vector<std::string>{"enter:Ball"}));
    Rigidbody* next = Ball("Visitor", {0, 0, 0});
    next->SetUseGravity(false);
    Frames(2);
    EXPECT_EQ(kept->events.back(), "enter:Visitor");
}

}  // namespace
}  // namespace tv::test
