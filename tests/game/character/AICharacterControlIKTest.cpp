/*
 * Checks the pose of a seated driver: where the hands and feet are pulled, and how the look point
 * shifts with the steering. StopTheSystem seats the character directly, and the animator and look
 * steps are then called by hand, so each check sees the result of a single call.
 */
#include "OnFootFixture.h"

#include "engine/core/Time.h"

namespace tv::test {
namespace {

constexpr AvatarIKGoal kGoals[] = {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                                   AvatarIKGoal::RightHand};

bool IsHand(AvatarIKGoal g) { return g == AvatarIKGoal::LeftHand || g == AvatarIKGoal::RightHand; }

TEST_F(OnFootTest, SeatedTheHandsAndFeetGoToTheirGoals) {
    Load();
    control->StopTheSystem();
    auto* animator = human->GetComponent<Animator>();
    control->OnAnimatorIK(0);
    for (AvatarIKGoal g : kGoals) {
        EXPECT_EQ(animator->GetIKPositionWeight(g), 1);
        // The feet keep the animation's rotation.
        EXPECT_EQ(animator->GetIKRotationWeight(g), IsHand(g) ? 1 : 0);
    }
    EXPECT_LT(glm::distance(animator->GetIKPosition(AvatarIKGoal::LeftHand),
                            PartOf(cars[0], "Driver/LeftHandGoal")->transform()->position()),
              1e-4f);
    // Switching this off must write zero weights, because the weights of 1 set by the earlier call
    // would otherwise stay in force.
    control->enabledIK = false;
    control->OnAnimatorIK(0);
    for (AvatarIKGoal g : kGoals) {
        EXPECT_EQ(animator->GetIKPositionWeight(g), 0);
        EXPECT_EQ(animator->GetIKRotationWeight(g), 0);
    }
}

TEST_F(OnFootTest, TheDriversLookTurnsWithTheSteering) {
    Load();
    control->StopTheSystem();
    Transform* look = PartOf(cars[0], "Driver/LookPos")->transform();
    const Vector3 before = look->localPosition();
    cars[0]->GetComponent<CarController>()->steerInput = 1;
    control->LookPosCalculate();
    EXPECT_FLOAT_EQ(control->steerInput, 1);
    // The look point covers a share of its way equal to the frame time: from x = 0 towards 1, a
    // frame of 1/60 s gives about 0.017.
    const float step = std::clamp(static_cast<float>(Time::deltaTime), 0.f, 1.f);
    EXPECT_NEAR(look->localPosition().x, before.x + (1 - before.x) * step, 1e-5f);
    EXPECT_FLOAT_EQ(look->localPosition().y, before.y);
    EXPECT_FLOAT_EQ(look->localPosition().z, before.z);
}

}  // namespace
}  // namespace tv::test
