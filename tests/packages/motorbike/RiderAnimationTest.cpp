/*
 * Seats a character on a box-built bike and checks when it stays on and when it is thrown. While
 * riding, the rider is a kinematic child of the bike, held at the anchor with its limbs aimed at
 * points on the bike. A hard hit sets the static isRagdoll, detaches the rider, makes its body
 * dynamic and takes control from the bike; after getUpAfter all of this is reversed. Braking and
 * slow contact must not start that sequence.
 */
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/motorbike/BikeController.h"
#include "packages/motorbike/BoxBike.h"
#include "packages/motorbike/RiderAnimation.h"
#include "tests/packages/vehicle/VehicleTest.h"

namespace tv {
namespace {

class RiderAnimationTest : public test::VehicleTest {
protected:
    RiderAnimationTest() {
        bike = BuildBoxBike("Bike", {0, 0.05f, 0});
        Transform* bt = bike->transform();
        auto point = [&](const char* name, const Vector3& at) {
            // The points are children of the bike, so their positions are local to it and move
            // with it.
            GameObject* g = GameObject::Create(name, bt);
            g->transform()->SetLocalPosition(at);
            return g;
        };
        // A seated character: kinematic body, collider off (as the character controller leaves it).
        rider = GameObject::Create("MainMale_Free");
        auto* body = rider->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        rider->AddComponent<CapsuleCollider>()->SetEnabled(false);
        animator = rider->AddComponent<Animator>();
        anim = rider->AddComponent<RiderAnimation>();
        // Kept off while its references are filled in, so that enabling it at the end finds the
        // bike, the rider and the points set.
        anim->SetEnabled(false);
        anim->bike = bike->gameObject();
        anim->rider = rider;
        anim->ridingAnchor = point("IKPositionBike", {0, 0.9f, -0.2f});
        anim->rightHand = point("Righthandle", {0.35f, 1.1f, 0.5f});
        anim->leftHand = point("Lefthandle", {-0.35f, 1.1f, 0.5f});
        anim->rightFoot = point("Rightfoot", {0.2f, 0.4f, 0});
        anim->leftFoot = point("Leftfoot", {-0.2f, 0.4f, 0});
        anim->eventPoint = point("Hiter", {0, 0.6f, 1.15f});
        anim->SetEnabled(true);
        bike->activeControl = true;
        Drive(0, 0);
        Run(0.5f);
    }
    BikeController* bike = nullptr;
    GameObject* rider = nullptr;
    Animator* animator = nullptr;
    RiderAnimation* anim = nullptr;
};

TEST_F(RiderAnimationTest, CarriesTheRiderAtTheAnchorAndSetsTheLimbGoals) {
    EXPECT_EQ(rider->transform()->parent(), bike->transform());
    Drive(1, 0);
    Run(2);
    EXPECT_LT(Distance(rider->transform()->position(), anim->ridingAnchor->transform()->position()), 1e-3f);
    // Called by hand, so the goals are taken from the pose the last step left and the foot can be
    // compared with its point to within 1e-4.
    anim->OnAnimatorIK(0);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1);
    EXPECT_LT(
        Distance(animator->GetIKPosition(AvatarIKGoal::LeftFoot), anim->leftFoot->transform()->position()),
        1e-4f);
    EXPECT_FALSE(RiderAnimation::isRagdoll);
}

TEST_F(RiderAnimationTest, AHitAtSpeedThrowsTheRiderOffUntilGettingUp) {
    GameObject* wall = GameObject::Create("Wall");
    // The box is 1 deep, so its near face is at z 39.5, which leaves a long run-up at full
    // throttle.
    wall->transform()->SetPosition({0, 1, 40});
    wall->AddComponent<BoxCollider>()->SetSize({20, 2, 1});
    Drive(1, 0);
    bool thrown = false;
    for (int i = 0; i < 60 * 8 && !thrown; ++i) {
        Run(1.f / 60);
        thrown = RiderAnimation::isRagdoll;
    }
    ASSERT_TRUE(thrown);
    EXPECT_FALSE(bike->activeControl);
    EXPECT_EQ(rider->transform()->parent(), nullptr);
    EXPECT_FALSE(rider->GetComponent<Rigidbody>()->isKinematic());
    // The extra 0.2 s steps past getUpAfter, when control, parent and kinematic body all have to
    // be back.
    Run(anim->getUpAfter + 0.2f);
    EXPECT_FALSE(RiderAnimation::isRagdoll);
    EXPECT_TRUE(bike->activeControl);
    EXPECT_EQ(rider->transform()->parent(), bike->transform());
    EXPECT_TRUE(rider->GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(RiderAnimationTest, AHardStopOnFlatGroundKeepsTheRiderOn) {
    Drive(1, 0);
    for (int i = 0; i < 60 * 20 && bike->speed() < 90; ++i) Run(1.f / 60);
    ASSERT_GE(bike->speed(), 90);
    Drive(0, 0, 1);
    // Ends early on a throw, which the next check reports. Braking from 90 is a strong slowdown
    // without a collision and must not be taken for a hit.
    for (int i = 0; i < 60 * 6 && !RiderAnimation::isRagdoll; ++i) Run(1.f / 60);
    EXPECT_FALSE(RiderAnimation::isRagdoll);
    EXPECT_LT(bike->speed(), 0.5f);
    EXPECT_EQ(rider->transform()->parent(), bike->transform());
}

TEST_F(RiderAnimationTest, SlowBumpsAndAParkedBikeThrowNobody) {
    GameObject* wall = GameObject::Create("Wall");
    // The near face is at z 3.5 and eventPoint starts about 1.15 ahead of the bike, which leaves
    // some 2.35 to gain speed at 0.15 throttle.
    wall->transform()->SetPosition({0, 1, 4});
    wall->AddComponent<BoxCollider>()->SetSize({20, 2, 1});
    Drive(0.15f, 0);
    Run(6);
    EXPECT_FALSE(RiderAnimation::isRagdoll);
}

}  // namespace
}  // namespace tv
