/*
 * Covers getting on and off a motorbike with the on-foot character, in a yard built from code
 * around a single bike. Contact with the bike's trigger is mostly delivered by hand; it makes the
 * bike reachable, and the enter and exit button then acts on it. The yard has no walking surface,
 * so the rider is seated within the press itself. From then on the tests follow the state that the
 * character, the bike and the rider's animation have to change together: who has control, what is
 * parented to what, and which components are on.
 */
#include "OnFootFixture.h"

#include "packages/motorbike/BikeController.h"
#include "packages/motorbike/RiderAnimation.h"

namespace tv::test {
namespace {

class OnFootBikeTest : public OnFootTest {
protected:
    // The yard with one motorbike named `bikeName` at (0, 0, 10) and no car.
    void LoadBike(const std::string& bikeName) {
        // The builder runs when the scene is loaded, so `bike` and `human` are set only after
        // LoadSceneNow. The name is captured by value, because the builder is handed to the engine
        // and may outlive this call's argument.
        Engine::RegisterScene("OnFootBikeYard", [this, bikeName](Scene&) {
            GameObject* ground = GameObject::Create("Ground");
            // The box is 1 m high and centred at -0.5, which puts the surface at height 0.
            ground->transform()->SetPosition({0, -0.5f, 0});
            ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
            bike = Bike(bikeName);
            BuildCharacter();
            // Starts switched off, so that the tests can see it being enabled by mounting and
            // disabled by getting off.
            human->AddComponent<RiderAnimation>()->SetEnabled(false);
        });
        RegisterControllers();
        ASSERT_TRUE(app_->engine().LoadSceneNow("OnFootBikeYard"));
        Frames(2);
    }

    static GameObject* Bike(const std::string& name) {
        GameObject* root = GameObject::Create(name);
        root->tag = "PlayerBike";
        root->transform()->SetPosition({0, 0, 10});
        GameObject* body = Part(*root, "BodyBike", {0, 0, 0});
        auto* reach = body->AddComponent<BoxCollider>();
        reach->SetTrigger(true);
        reach->SetCenter({0, 0.6f, 0});
        // Half the width is 1.35 m, so the entry point 0.7 m to the side lies inside the trigger.
        // The obstacle below reaches only 0.35 m and leaves that point free.
        reach->SetSize({2.7f, 1.4f, 4});
        body->AddComponent<NavObstacle>()->size = {0.7f, 1.2f, 2};
        Part(*root, "TargetBike", {-0.7f, 0.05f, 0});
        Part(*root, "SittingPlaceBike", {0, 0.2f, 0});
        Part(*root, "IKPositionBike", {0, 0.2f, 0});
        // These parts share one position, since the tests look at which object is handed over and
        // not at the pose.
        for (const char* n : {"Righthandle", "Lefthandle", "Rightfoot", "Leftfoot", "Hiter", "CrashSound"})
            Part(*root, n, {0, 0.8f, 0.6f});
        auto* rb = root->AddComponent<Rigidbody>();
        // The only collider added here is a trigger, which holds nothing up. Being kinematic keeps
        // the bike from falling through the ground.
        rb->SetKinematic(true);
        root->AddComponent<BikeController>();
        // As the bike templates carry it: the part collector on the body trigger.
        body->AddComponent<DetectBody>();
        return root;
    }

    Collider* BikeTrigger() const { return PartOf(bike, "BodyBike")->GetComponent<Collider>(); }

    // The yard with the bike, the rider seated on it (at once: there is no walking surface).
    void Ride(const std::string& bikeName) {
        LoadBike(bikeName);
        // The contact has to come before the press, because the button needs a bike in reach to
        // act on.
        control->OnTriggerEnter(*BikeTrigger());
        control->EnterExitButton();
        ASSERT_TRUE(control->isSitting);
        Frames(2);
    }

    // Set by the scene builder, and replaced by a new bike at each LoadBike.
    GameObject* bike = nullptr;
};

TEST_F(OnFootBikeTest, TheBikesPartsGoToTheRiderAnimation) {
    LoadBike("Bike1(Clone)");
    ASSERT_NE(PartOf(bike, "BodyBike")->GetComponent<DetectBody>(), nullptr);
    control->OnTriggerEnter(*BikeTrigger());
    // Called directly, so that the handover of the parts is checked before anyone is seated.
    control->CalculateNearestTarget();
    auto* rider = human->GetComponent<RiderAnimation>();
    EXPECT_EQ(control->targetBike.get(), PartOf(bike, "TargetBike"));
    EXPECT_EQ(control->playerBike.get(), bike->GetComponent<BikeController>());
    EXPECT_EQ(control->obstacleBike.get(), PartOf(bike, "BodyBike")->GetComponent<NavObstacle>());
    EXPECT_EQ(rider->bike.get(), bike);
    EXPECT_EQ(rider->rider.get(), human);
    EXPECT_EQ(rider->ridingAnchor.get(), PartOf(bike, "IKPositionBike"));
    EXPECT_EQ(rider->rightHand.get(), PartOf(bike, "Righthandle"));
    EXPECT_EQ(rider->leftFoot.get(), PartOf(bike, "Leftfoot"));
    EXPECT_EQ(rider->eventPoint.get(), PartOf(bike, "Hiter"));
}

TEST_F(OnFootBikeTest, TheRidingControllerFollowsTheBikesName) {
    struct Case {
        const char* bike;
        const char* controller;
    };
    // Bike1 has a riding controller of its own, while Bike2 and Bike3 share one. A name without
    // one, such as Bike9, ends up with the on-foot controller, yet the rider is seated all the
    // same.
    for (const Case& c :
         {Case{"Bike1(Clone)", "MotorbikeController"}, Case{"Bike2(Clone)", "MotorbikeController2"},
          Case{"Bike3(Clone)", "MotorbikeController2"},
          Case{"Bike9(Clone)", "ThirdPersonAnimatorController"}}) {
        LoadBike(c.bike);
        control->OnTriggerEnter(*BikeTrigger());
        control->EnterExitButton();  // no walking surface: seated at once
        EXPECT_EQ(control->currentVehicle, "Bike");
        EXPECT_TRUE(control->isSitting) << c.bike;
        EXPECT_TRUE(bike->GetComponent<BikeController>()->activeControl);
        EXPECT_TRUE(human->GetComponent<RiderAnimation>()->enabled());
        EXPECT_EQ(human->GetComponent<Animator>()->controller()->name, c.controller) << c.bike;
        EXPECT_FALSE(PartOf(bike, "BodyBike")->GetComponent<NavObstacle>()->enabled());
    }
}

TEST_F(OnFootBikeTest, GettingOffPlaysTheWayOutAndItsEndPutsTheRiderOnFoot) {
    Ride("Bike2(Clone)");
    EXPECT_TRUE(human->transform()->IsChildOf(bike->transform()));
    control->EnterExitButton();
    EXPECT_FALSE(control->isSitting);
    // The button stays blocked while the way out plays, and event 4 below frees it.
    EXPECT_FALSE(control->isCanUseEnterExit);
    EXPECT_FALSE(bike->GetComponent<BikeController>()->activeControl);
    EXPECT_FALSE(human->GetComponent<RiderAnimation>()->enabled());
    EXPECT_EQ(human->transform()->parent(), nullptr);
    EXPECT_TRUE(control->targets.empty());
    // The clip's events are fed in by hand: 3 starts the move to the exit point and 4 ends it. The
    // numbers 5, 6 and 7 must change nothing in between.
    control->EnterAnimOptionsBike(3);
    EXPECT_TRUE(control->isMovetoExitTarget);
    for (int unused : {5, 6, 7}) control->EnterAnimOptionsBike(unused);
    EXPECT_TRUE(control->isMovetoExitTarget);
    control->EnterAnimOptionsBike(4);
    EXPECT_FALSE(control->isMovetoExitTarget);
    EXPECT_TRUE(control->isCanUseEnterExit);
    // The obstacle was off during the ride and has to come back, so that the parked bike blocks
    // paths again.
    EXPECT_TRUE(PartOf(bike, "BodyBike")->GetComponent<NavObstacle>()->enabled());
    EXPECT_TRUE(human->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_LT(
        glm::distance(human->transform()->position(), PartOf(bike, "TargetBike")->transform()->position()),
        1e-4f);
}

TEST_F(OnFootBikeTest, WithNothingBelowTheWayOffTheRiderStepsOffBesideTheBikeAtRest) {
    Ride("Bike1(Clone)");
    // The bike is put 40 m up at once, its rider with it; no ground below, nothing above.
    GameObject::Find("Ground")->transform()->SetPosition({0, -200, 0});
    bike->transform()->SetPosition({0, 40, 10});
    Frames(1);
    control->EnterExitButton();
    EXPECT_FALSE(control->isSitting);
    EXPECT_EQ(human->transform()->parent(), nullptr);
    const Vector3 off = PartOf(bike, "TargetBike")->transform()->position();
    // With no surface below, there is no move to wait for: the rider stands at the entry point as
    // soon as the press returns.
    EXPECT_LT(glm::distance(human->transform()->position(), off), 1e-4f);
    EXPECT_TRUE(human->GetComponent<CapsuleCollider>()->enabled());
    auto* body = human->GetComponent<Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    // The jump of 40 m must not be turned into speed, or the rider would be flung away on becoming
    // a free body.
    EXPECT_LT(glm::length(body->velocity()), 1e-4f);
    EXPECT_FALSE(bike->GetComponent<BikeController>()->activeControl);
    Frames(6);  // a tenth of a second falling from rest
    // From rest, a tenth of a second under normal gravity is a fall of about 0.05 m. Leftover
    // speed would break the 0.1 m limit.
    EXPECT_LT(glm::distance(human->transform()->position(), off), 0.1f);
}

TEST_F(OnFootBikeTest, BackOnTheBikeAfterAFallTheRiderCanGetOff) {
    Ride("Bike1(Clone)");
    // At 60 frames a second this is 0.3 s, long enough for the buttons to be refreshed.
    Frames(18);
    ASSERT_TRUE(ButtonsShown());
    auto* rider = human->GetComponent<RiderAnimation>();
    rider->Crash();
    // Thrown clear of the bike: out of its trigger and back down on the ground.
    human->GetComponent<Rigidbody>()->SetVelocity({6, 3, 0});
    // getUpAfter is in seconds, so it is multiplied by 60. The extra 20 frames, a third of a
    // second, leave time to remount and refresh the buttons.
    Frames(static_cast<int>(rider->getUpAfter * 60) + 20);
    ASSERT_FALSE(RiderAnimation::isRagdoll);
    EXPECT_TRUE(control->isSitting);
    EXPECT_TRUE(human->transform()->IsChildOf(bike->transform()));
    // The fall took the rider out of the trigger, so being in reach must be restored on
    // remounting; otherwise the press below would have nothing to act on.
    EXPECT_TRUE(control->isInArea);
    EXPECT_TRUE(ButtonsShown());
    control->EnterExitButton();
    EXPECT_FALSE(control->isSitting);
    EXPECT_FALSE(bike->GetComponent<BikeController>()->activeControl);
    EXPECT_EQ(human->transform()->parent(), nullptr);
}

}  // namespace
}  // namespace tv::test
