/*
 * Drives EditorIK on a stick figure built from named bones and checks where hands, feet, fingers,
 * back and look point end up. With IK off the goal objects are carried along by the animated
 * bones; with it on the bones reach for the goals, as far as their weights allow. The constructor
 * builds bones, clip, animator and goals, so a test just sets weights or goal positions, runs
 * frames and then measures bone positions or rotations.
 */
#include "../GameTest.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "game/character/DriverPose.h"
#include "game/character/EditorIK.h"

#include <memory>

namespace tv::test {
namespace {

// A stick figure with legs, arms, a head and two fingers; its clip swings the left leg.
class EditorIKTest : public GameTest {
protected:
    EditorIKTest() {
        figure_ = GameObject::Create("Driver");
        Transform* hips = Bone("Hips", figure_->transform(), {0, 1, 0});
        Transform* spine = Bone("Spine", hips, {0, 0.2f, 0});
        Transform* chest = Bone("Chest", spine, {0, 0.2f, 0});
        Bone("Head", Bone("Neck", chest, {0, 0.2f, 0}), {0, 0.1f, 0});
        // Left is the negative x side. Positions are relative to the parent: each leg is two
        // pieces of 0.45, which puts the foot at height 0.1, and each arm two pieces of 0.3.
        for (float side : {-1.f, 1.f}) {
            const std::string s = side < 0 ? "Left" : "Right";
            Bone(s + "Foot",
                 Bone(s + "LowerLeg", Bone(s + "UpperLeg", hips, {0.1f * side, 0, 0}), {0, -0.45f, 0}),
                 {0, -0.45f, 0});
            Transform* hand =
                Bone(s + "Hand",
                     Bone(s + "LowerArm", Bone(s + "UpperArm", chest, {0.2f * side, 0.1f, 0}), {0, -0.3f, 0}),
                     {0, -0.3f, 0});
            Bone(s + "IndexProximal", hand, {0, -0.08f, 0});
            Bone(s + "ThumbProximal", hand, {0.02f * side, -0.03f, 0.02f});
        }
        auto swing = std::make_shared<AnimationClip>("Swing", 1.f, true);
        // The clip starts and ends at the same angle, so it can repeat without a jump.
        swing->Rotate("LeftUpperLeg", 0, Vector3{0, 0, 0});
        swing->Rotate("LeftUpperLeg", 0.5f, Vector3{-40, 0, 0});
        swing->Rotate("LeftUpperLeg", 1, Vector3{0, 0, 0});
        auto controller = std::make_shared<AnimatorController>("Swing");
        controller->AddState("Swing", swing);
        animator_ = figure_->AddComponent<Animator>();
        animator_->SetController(controller);
        ik_ = figure_->AddComponent<EditorIK>();
        for (auto* goal :
             {&ik_->leftFootIKGoal, &ik_->rightFootIKGoal, &ik_->leftHandIKGoal, &ik_->rightHandIKGoal})
            *goal = GameObject::Create("Goal");
        ik_->LookPos = GameObject::Create("LookPos");
        ik_->LookPos->transform()->SetPosition({0, 1.7f, 5});
    }
    static Transform* Bone(const std::string& name, Transform* parent, Vector3 at) {
        Transform* t = GameObject::Create(name, parent)->transform();
        t->SetLocalPosition(at);
        return t;
    }
    Vector3 BonePosition(HumanBone b) { return animator_->GetBoneTransform(b)->position(); }

    GameObject* figure_ = nullptr;
    Animator* animator_ = nullptr;
    EditorIK* ik_ = nullptr;
};

TEST_F(EditorIKTest, WithIKOffTheGoalsFollowTheAnimation) {
    ik_->enabledIK = false;
    ik_->leftFootPositionWeight = 0.3f;
    Frames(1);
    // Twenty frames while the left leg swings, so a goal that was placed once and then left behind
    // would be noticed.
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        EXPECT_NEAR(
            glm::distance(ik_->leftFootIKGoal->transform()->position(), BonePosition(HumanBone::LeftFoot)), 0,
            1e-4f);
        EXPECT_NEAR(
            glm::distance(ik_->rightHandIKGoal->transform()->position(), BonePosition(HumanBone::RightHand)),
            0, 1e-4f);
    }
    // The weight set on the component still reaches the animator while IK is off.
    EXPECT_FLOAT_EQ(animator_->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.3f);
}

TEST_F(EditorIKTest, WithIKOnHandsAndFeetReachTheirGoalsUnlessTheirWeightIsZero) {
    Frames(1);
    // The pedal is within reach: it lies 0.75 below and 0.3 in front of the right hip joint, about
    // 0.81 away, and the leg is 0.9 long.
    const Vector3 wheel{-0.2f, 1.05f, 0.25f}, pedal{0.1f, 0.25f, 0.3f};
    ik_->leftHandIKGoal->transform()->SetPosition(wheel);
    ik_->rightFootIKGoal->transform()->SetPosition(pedal);
    ik_->rightHandIKGoal->transform()->SetPosition({0.2f, 1.05f, 0.25f});
    ik_->rightHandPositionWeight = 0;
    ik_->rightHandRotationWeight = 0;
    Frames(2);
    EXPECT_NEAR(glm::distance(BonePosition(HumanBone::LeftHand), wheel), 0, 0.01f);
    EXPECT_NEAR(glm::distance(BonePosition(HumanBone::RightFoot), pedal), 0, 0.01f);
    // Left to the animation: wherever its goal goes, the right hand stays where the pose puts it.
    const Vector3 hanging = BonePosition(HumanBone::RightHand);
    // Makes sure the resting hand is not at the goal by chance, which would make the next check
    // meaningless.
    EXPECT_GT(glm::distance(hanging, Vector3{0.2f, 1.05f, 0.25f}), 0.1f);
    ik_->rightHandIKGoal->transform()->SetPosition({0.5f, 1.5f, 0.5f});
    // The clip turns nothing but the left upper leg, so any movement of the right hand now could
    // come only from the goal.
    Frames(1);
    EXPECT_NEAR(glm::distance(BonePosition(HumanBone::RightHand), hanging), 0, 1e-4f);
}

TEST_F(EditorIKTest, TheFingersAndTheBackTakeTheDrivingPoseEveryPass) {
    animator_->speed = 0;  // nothing advances the clip; the pose still holds
    Frames(2);
    for (const DriverPose::BonePose& p : DriverPose::FingerAndSpinePose()) {
        Transform* bone = animator_->GetBoneTransform(p.bone);
        if (!bone) continue;  // this figure has only the index fingers and thumbs
        const Quaternion expected = Euler(p.euler);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1;
        // hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(bone->localRotation(), expected)), 1, 1e-4f) << HumanBoneName(p.bone);
    }
    // The loop compares the bones with the pose table itself; these written-out angles also pin
    // down the table's entry for the spine.
    EXPECT_NEAR(std::abs(glm::dot(animator_->GetBoneTransform(HumanBone::Spine)->localRotation(),
                                  Euler(-24.09f, 0.04f, -0.095f))),
                1, 1e-4f);
}

TEST_F(EditorIKTest, TheLookPointEasesTowardTheSteering) {
    ik_->LookPos->transform()->SetLocalPosition({0, 1.7f, 5});
    ik_->steerInput = 1;
    Frames(1);
    // Called directly, many times over, to let the easing settle. With full steering x must come
    // close to 1 without passing it, while height and distance stay as they were.
    for (int i = 0; i < 200; ++i) ik_->LookPosCalculate();
    const Vector3 at = ik_->LookPos->transform()->localPosition();
    EXPECT_GT(at.x, 0.9f);
    EXPECT_LE(at.x, 1.f);
    EXPECT_FLOAT_EQ(at.y, 1.7f);
    EXPECT_FLOAT_EQ(at.z, 5);
}

}  // namespace
}  // namespace tv::test
