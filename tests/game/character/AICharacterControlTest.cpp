/*
 * Follows the on-foot character through the whole use of a car: reaching it, choosing among
 * several, getting in, being refused or allowed out, and standing on foot again. Trigger contacts
 * fill the lists of targets and bodies, the nearest target decides which car's parts are used, and
 * the button acts on that choice. The animation clips don't have to play: the tests pass the
 * numbers of their events to EnterAnimOptions in the order the clip would. Frames are counted as
 * 60 a second, which turns frame counts into the times that the checks expect.
 */
#include "OnFootFixture.h"

#include "engine/physics/Physics.h"
#include "game/menu/Options.h"
#include "game/phone/Phone.h"
#include "packages/motorbike/RiderAnimation.h"
#include "packages/vehicle/DashboardRelay.h"

#include <glm/gtx/norm.hpp>

namespace tv::test {
namespace {

TEST_F(OnFootTest, EnteringATriggerShowsTheButtonsAndCollectsTheEntryPoint) {
    Load();
    // A third of a second, so that the periodic refresh of the buttons has run before they are
    // checked.
    Frames(20);
    EXPECT_TRUE(ButtonsHidden());
    control->OnTriggerEnter(*BodyTrigger(cars[0]));
    EXPECT_TRUE(control->isInArea);
    EXPECT_EQ(control->detectVehicleCount, 1);
    ASSERT_EQ(control->targets.size(), 1u);
    EXPECT_EQ(control->targets[0].get(), PartOf(cars[0], "Target"));
    ASSERT_EQ(control->bodies.size(), 1u);
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(OnFootTest, OnlyVehicleBodiesCount) {
    Load();
    // The chassis collider belongs to the same car but isn't its body trigger, so touching it must
    // not count as reaching the car.
    control->OnTriggerEnter(*PartOf(cars[0], "Colliders/Chassis(Clone)")->GetComponent<Collider>());
    EXPECT_FALSE(control->isInArea);
    EXPECT_EQ(control->detectVehicleCount, 0);
}

TEST_F(OnFootTest, LeavingOneOfTwoOverlappingTriggersKeepsTheButtons) {
    Load({0, 3});
    control->OnTriggerEnter(*BodyTrigger(cars[0]));
    control->OnTriggerEnter(*BodyTrigger(cars[1]));
    // Only the first car's entries may go. The area flag depends on whether another vehicle is
    // still in reach, not on the last event being an exit.
    control->OnTriggerExit(*BodyTrigger(cars[0]));
    EXPECT_TRUE(control->isInArea);
    EXPECT_TRUE(ButtonsShown());
    ASSERT_EQ(control->targets.size(), 1u);
    EXPECT_EQ(control->targets[0].get(), PartOf(cars[1], "Target"));
    control->OnTriggerExit(*BodyTrigger(cars[1]));
    EXPECT_FALSE(control->isInArea);
    EXPECT_TRUE(ButtonsHidden());
    EXPECT_TRUE(control->targets.empty());
    EXPECT_TRUE(control->bodies.empty());
}

TEST_F(OnFootTest, WalkingIntoTheTriggerIsReportedByThePhysics) {
    Load();
    // No handler is called here: the character is moved into the trigger, and the ten frames give
    // the physics time to report the contact.
    human->GetComponent<Rigidbody>()->Teleport({-2.4f, 0.02f, 0}, kIdentity);
    Frames(10);
    EXPECT_TRUE(control->isInArea);
    EXPECT_EQ(control->targets.size(), 1u);
}

TEST_F(OnFootTest, TwoCarsAtEqualDistanceTheFirstEnteredWins) {
    // The character stands half way between the two entry points.
    Load({0, 6});
    // The entry points are at x = -1.5 and x = 4.5, so each is 3 m away from 1.5.
    human->transform()->SetPosition({1.5f, 0, 0});
    control->OnTriggerEnter(*BodyTrigger(cars[1]));
    control->OnTriggerEnter(*BodyTrigger(cars[0]));
    control->CalculateNearestTarget();
    EXPECT_EQ(control->nearestTarget.get(), PartOf(cars[1], "Target"));
    EXPECT_EQ(control->target.get(), PartOf(cars[1], "Target"));
    // Strictly nearer wins whatever the order.
    human->transform()->SetPosition({1.4f, 0, 0});
    // From 1.4 the distances are 2.9 m and 3.1 m, so the first car wins although it was entered
    // second. The door, the controller and the obstacle must switch with it.
    control->CalculateNearestTarget();
    EXPECT_EQ(control->nearestTarget.get(), PartOf(cars[0], "Target"));
    EXPECT_EQ(control->door.get(), PartOf(cars[0], "Door"));
    EXPECT_EQ(control->playerCar.get(), cars[0]->GetComponent<CarController>());
    EXPECT_EQ(control->obstacle.get(), PartOf(cars[0], "Body")->GetComponent<NavObstacle>());
}

TEST_F(OnFootTest, ThePhoneHidesTheButtonsWithinAQuarterSecond) {
    Load();
    control->OnTriggerEnter(*BodyTrigger(cars[0]));
    Phone::isOpenPhone = true;
    // Sixteen frames are about 0.27 s, just over the quarter second allowed for the refresh.
    Frames(16);
    EXPECT_TRUE(ButtonsHidden());
    Phone::isOpenPhone = false;
    Frames(16);
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(OnFootTest, AFarCarIsEnteredAtOnceWithoutWalking) {
    // No navigation mesh: the entry point can't be reached on foot.
    Load();
    control->OnTriggerEnter(*BodyTrigger(cars[0]));
    control->EnterExitButton();
    EXPECT_EQ(control->currentVehicle, "Car");
    EXPECT_TRUE(control->isSitting);
    EXPECT_TRUE(control->enabledIK);
    EXPECT_TRUE(cars[0]->GetComponent<CarController>()->canControl);
    // Off while the car is driven, and on again once the character is out.
    EXPECT_FALSE(PartOf(cars[0], "Body")->GetComponent<NavObstacle>()->enabled());
    EXPECT_TRUE(control->vehicleCanvas->activeSelf());
    EXPECT_TRUE(control->vehicleCamera->activeSelf());
    EXPECT_FALSE(control->humanControllers->activeSelf());
    EXPECT_FALSE(control->MultipurposeCameraRig->activeSelf());
    EXPECT_FALSE(human->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_TRUE(human->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(human->GetComponent<ThirdPersonUserControl>()->enabled());
    // Being put in the seat at once must also leave the door offset that a finished entry would.
    EXPECT_EQ(control->doorOffset, 40);
    EXPECT_EQ(human->GetComponent<Animator>()->controller()->name, "MainMaleDriver");
    Frames(2);
    // Needs the frames above: the seated character is brought to the seat's anchor as frames run.
    EXPECT_LT(glm::distance(human->transform()->position(),
                            PartOf(cars[0], "Driver/IKPosition")->transform()->position()),
              1e-4f);
}

TEST_F(OnFootTest, APressWithNothingInReachDoesNothing) {
    Load();
    control->EnterExitButton();
    // Without a target no kind of vehicle is chosen, and the button stays usable for the next
    // press.
    EXPECT_TRUE(control->currentVehicle.empty());
    EXPECT_FALSE(control->isSitting);
    EXPECT_TRUE(control->isCanUseEnterExit);
}

TEST_F(OnFootTest, TheRidersFallBlocksTheButton) {
    Load();
    control->OnTriggerEnter(*BodyTrigger(cars[0]));
    // The press is refused before a vehicle is chosen, which is why currentVehicle stays empty
    // even with a car in reach.
    RiderAnimation::isRagdoll = true;
    control->EnterExitButton();
    EXPECT_FALSE(control->isSitting);
    EXPECT_TRUE(control->currentVehicle.empty());
}

TEST_F(OnFootTest, StopTheSystemSeatsTheCharacterFromFarAway) {
    Load();
    control->OnTriggerEnter(*BodyTrigger(cars[0]));
    // Seats the character without a button press and wherever it stands. The contact count goes
    // back to 0, since the trigger no longer matters to someone in the seat.
    control->StopTheSystem();
    EXPECT_TRUE(control->isSitting);
    EXPECT_EQ(control->currentVehicle, "Car");
    EXPECT_EQ(control->playerCar.get(), cars[0]->GetComponent<CarController>());
    EXPECT_TRUE(cars[0]->GetComponent<CarController>()->canControl);
    EXPECT_TRUE(ButtonsHidden());
    EXPECT_FALSE(human->GetComponent<ThirdPersonUserControl>()->enabled());
    EXPECT_EQ(control->detectVehicleCount, 0);
}

// One reading of the speed, with the state of the button before it and the state expected after
// it.
struct GateCase {
    float speed;
    bool before, after;
};

TEST_F(OnFootTest, SpeedGateOpensBelowAFifthOfAKilometrePerHour) {
    Load();
    control->StopTheSystem();
    // Below 0.2 the button opens and above it closes. At exactly 0.2 it keeps its state, which is
    // why that speed appears with both starting values.
    for (const GateCase& c :
         {GateCase{0.1f, false, true}, GateCase{0.3f, true, false}, GateCase{0.2f, true, true},
          GateCase{0.2f, false, false}, GateCase{0.f, false, true}}) {
        control->isCanUseEnterExit = c.before;
        control->SpeedGate(c.speed);
        EXPECT_EQ(control->isCanUseEnterExit, c.after) << c.speed;
    }
    // On foot the gate leaves the button alone.
    control->isSitting = false;
    control->isCanUseEnterExit = false;
    control->SpeedGate(0);
    EXPECT_FALSE(control->isCanUseEnterExit);
}

TEST_F(OnFootTest, GettingOutIsRefusedWhileRolling) {
    Load();
    control->StopTheSystem();
    // Closes the button as a rolling car would, so the press that follows must leave the driver
    // seated.
    control->SpeedGate(0.3f);
    control->EnterExitButton();
    EXPECT_TRUE(control->isSitting);
    control->SpeedGate(0.1f);
    control->EnterExitButton();
    EXPECT_FALSE(control->isSitting);
    EXPECT_FALSE(control->isCanUseEnterExit);  // until the exit animation ends
    EXPECT_FALSE(cars[0]->GetComponent<CarController>()->canControl);
    // Emptied on getting out. The lists fill again when the physics reports the character back in
    // the trigger.
    EXPECT_TRUE(control->targets.empty());
    EXPECT_TRUE(control->bodies.empty());
    EXPECT_TRUE(control->isDoorRotating);
    EXPECT_EQ(human->GetComponent<Animator>()->controller()->name, "ThirdPersonAnimatorController");
}

TEST_F(OnFootTest, GettingOutIsRefusedWhenTheExitPlaceIsTaken) {
    Load();
    GameObject* post = GameObject::Create("Post");
    // The post is 1 m high and centred half a metre above the entry point, so it fills the place
    // from that height up.
    post->transform()->SetPosition(PartOf(cars[0], "Target")->transform()->position() + Vector3{0, 0.5f, 0});
    post->AddComponent<BoxCollider>()->SetSize({0.3f, 1, 0.3f});
    Frames(1);
    control->StopTheSystem();
    EXPECT_FALSE(control->CheckisExitPlaceEmpty());
    control->EnterExitButton();
    EXPECT_TRUE(control->isSitting);
    Destroy(post);
    // The place reads as empty only after the removal has taken effect, hence the frames between
    // Destroy and the check.
    Frames(2);
    EXPECT_TRUE(control->CheckisExitPlaceEmpty());
}

TEST_F(OnFootTest, WithoutGroundBesideTheCarTheCharacterIsPutOutAtOnce) {
    // The car stands on a deck over a drop; a roof 3 m above the entry point catches the ray up.
    Load({0});
    GameObject* ground = GameObject::Find("Ground");
    // Twenty metres down, too far to count as ground beside the car.
    ground->transform()->SetPosition({0, -20, 0});
    GameObject* roof = GameObject::Create("Roof");
    roof->transform()->SetPosition({-1.5f, 3, 0});
    roof->AddComponent<BoxCollider>()->SetSize({1, 0.2f, 1});
    Frames(1);
    control->StopTheSystem();
    control->EnterExitButton();
    EXPECT_FALSE(control->isSitting);
    // No exit clip plays in this case, so the button is free at once instead of waiting for the
    // clip's last event.
    EXPECT_TRUE(control->isCanUseEnterExit);
    EXPECT_EQ(control->doorOffset, 0);
    // The roof is 0.2 m thick and centred at 3 m, so the upward ray meets its underside at 2.9 m.
    EXPECT_NEAR(human->transform()->position().y, 2.9f, 1e-3f);
    EXPECT_TRUE(human->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(human->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(PartOf(cars[0], "Body")->GetComponent<NavObstacle>()->enabled());
    EXPECT_FALSE(cars[0]->GetComponent<CarController>()->canControl);
    EXPECT_TRUE(control->humanControllers->activeSelf());
}

TEST_F(OnFootTest, TheEndOfTheExitClipPutsTheCharacterOnFoot) {
    Load();
    control->StopTheSystem();
    control->EnterExitButton();
    // Copied before the clip's events run, to be compared with where the character ends up.
    const Vector3 out = control->exitTargetPosition;
    // Event 3 starts the move to the exit place, 6 lets go of the door, 7 takes hold of it again,
    // 4 shuts it and 5 ends the exit.
    control->EnterAnimOptions(3);
    EXPECT_TRUE(control->isMovetoExitTarget);
    control->EnterAnimOptions(6);
    EXPECT_FALSE(control->isDoorRotating);
    EXPECT_EQ(control->doorOffset, 20);
    control->EnterAnimOptions(7);
    EXPECT_TRUE(control->isDoorRotating);
    // The door is put 30 degrees open, so that the return to 0 at event 4 can be seen.
    PartOf(cars[0], "Door")->transform()->SetLocalEulerAngles({0, 30, 0});
    control->EnterAnimOptions(4);
    EXPECT_FALSE(control->isDoorRotating);
    EXPECT_NEAR(PartOf(cars[0], "Door")->transform()->localEulerAngles().y, 0, 1e-3f);
    // A number without a meaning must be ignored, even in the middle of the exit.
    control->EnterAnimOptions(99);
    control->EnterAnimOptions(5);
    EXPECT_FALSE(control->isMovetoExitTarget);
    EXPECT_TRUE(control->isCanUseEnterExit);
    EXPECT_EQ(control->doorOffset, 0);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_LT(glm::distance(human->transform()->position(), out), 1e-4f);
    EXPECT_TRUE(human->GetComponent<ThirdPersonUserControl>()->enabled());
    EXPECT_TRUE(PartOf(cars[0], "Body")->GetComponent<NavObstacle>()->enabled());
    // Back in the trigger, the physics reports the character again and fills the lists.
    Frames(5);
    EXPECT_EQ(control->targets.size(), 1u);
    EXPECT_EQ(control->detectVehicleCount, 1);
}

TEST_F(OnFootTest, TheSeatApproachSlidesAtOneMetrePerSecond) {
    Load();
    control->OnTriggerEnter(*BodyTrigger(cars[0]));
    control->CalculateNearestTarget();
    // The next two lines do by hand what a press would have done before the clip starts, since no
    // press is made here.
    control->currentVehicle = "Car";
    control->CloseCharacterComponents();
    const Vector3 seat = PartOf(cars[0], "Driver/SittingPlace")->transform()->position();
    human->transform()->SetPosition(seat + Vector3{-1, 0, 0});
    control->EnterAnimOptions(1);
    Frames(30);
    // Half a second at 1 m/s leaves half of the 1 m distance. The tolerance is a little under two
    // frames of movement.
    EXPECT_NEAR(glm::distance(human->transform()->position(), seat), 0.5f, 0.03f);
    // Brings the total to 70 frames, about 1.17 s, which is more than the 1 s the slide needs.
    Frames(40);
    EXPECT_FALSE(control->isLerpingtoSeat);
    EXPECT_TRUE(control->isMovetoSeat);
}

// One position of the hand, with the door state going in and the angle expected to come out.
struct DoorCase {
    Vector3 hand;  // relative to the hinge, in the car's axes
    float offset;
    bool playing;
    float yaw;  // expected local yaw
};

TEST_F(OnFootTest, TheDoorFollowsTheHandWithinAQuarterTurn) {
    Load();
    control->OnTriggerEnter(*BodyTrigger(cars[0]));
    control->CalculateNearestTarget();
    Transform* door = PartOf(cars[0], "Door")->transform();
    const Vector3 hinge = door->position();
    // The angle is counted from straight behind the hinge towards the outside, and the offset is
    // added to it. A hand at (-1, 0, 1) gives 135, which is held at 90. One at (1, 0, -1) gives
    // -45, the same as 315, which is past 180 and shuts the door.
    const DoorCase cases[] = {
        {{-1, 0, -1}, 0, false, 45},            // behind and outside: opened half way
        {{-2, 0, 0}, 0, false, 90},             // straight out: wide open
        {{-1, 0, 1}, 0, false, 90},             // in front and outside: would pass 90, held there
        {{1, 0, -1}, 0, false, 0},              // inside the car: would pass 180, snaps shut
        {{0, 0, -1}, 5, true, 5.f + 8.f / 60},  // straight behind, opening by 8 degrees a second
    };
    for (const DoorCase& c : cases) {
        // Closed again before each case, so that no angle carries over from the previous one.
        door->SetLocalEulerAngles({0, 0, 0});
        control->hand->transform()->SetPosition(hinge + c.hand);
        control->doorOffset = c.offset;
        control->isPlayingEnterorExit = c.playing;
        control->DoorRotate();
        EXPECT_NEAR(door->localEulerAngles().y, c.yaw, 0.05f) << c.hand.x << "," << c.hand.z;
        EXPECT_LE(door->localEulerAngles().y, 90.01f);
    }
    control->isPlayingEnterorExit = true;
    // One frame adds 8/60, about 0.13, which would make 20.12; the offset must stop at exactly 20.
    // On the way back it must stop at exactly 0 instead of turning negative.
    control->doorOffset = 19.99f;
    control->DoorRotate();
    EXPECT_EQ(control->doorOffset, 20);
    control->isPlayingEnterorExit = false;
    control->doorOffset = 0.05f;
    control->DoorRotate();
    EXPECT_EQ(control->doorOffset, 0);
}

TEST(AICharacterControlYaw, SignedAngleAboutTheVerticalAxis) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // Turning from +z to +x is positive. The lengths don't matter, as (0, 0, 2) to (1, 0, 1) still
    // gives 45, and a zero vector gives 0 instead of an undefined angle.
    for (const Case& c :
         {Case{{0, 0, 1}, {1, 0, 0}, 90}, Case{{0, 0, 1}, {-1, 0, 0}, -90}, Case{{0, 0, 1}, {0, 0, 1}, 0},
          Case{{0, 0, 1}, {0, 0, -1}, 180}, Case{{0, 0, 0}, {1, 0, 0}, 0}, Case{{0, 0, 2}, {1, 0, 1}, 45}})
        EXPECT_NEAR(AICharacterControl::SignedYaw(c.from, c.to), c.degrees, 1e-3f);
}

TEST_F(OnFootTest, TheChosenCarGoesToTheOptionsPanelAndTheDashboard) {
    Load({0, 6});
    auto* options = GameObject::Create("OptionsSystem")->AddComponent<Options>();
    auto* relay = GameObject::Create("Dashboard")->AddComponent<DashboardRelay>();
    control->options = options;
    control->dashboard = relay;
    // Here the second car's entry point at x = 4.5 is 0.1 m away and the first car's is 6.1 m
    // away, so the second is chosen although it was entered later.
    human->transform()->SetPosition({4.6f, 0, 0});
    control->OnTriggerEnter(*BodyTrigger(cars[0]));
    control->OnTriggerEnter(*BodyTrigger(cars[1]));
    control->CalculateNearestTarget();
    EXPECT_EQ(options->Player.get(), cars[1]);
    EXPECT_EQ(relay->currentVehicle, "Car");
    EXPECT_EQ(relay->carController.get(), cars[1]->GetComponent<CarController>());
}

}  // namespace
}  // namespace tv::test
