/*
 * Holds a fixed table of local bone rotations for a seated figure and writes it to an animator in
 * one pass. The same table serves callers that only want to read the pose.
 */
#include "game/character/DriverPose.h"

#include "engine/anim/Animator.h"

#include <array>

namespace DriverPose {
namespace {

using tv::HumanBone;

// Index and middle finger of one hand, proximal to distal; both hands grip the same way.
constexpr std::array<tv::Vector3, 6> kGrip{{{95.79f, -1.17f, -3.71f},
                                            {42.92f, -6.69f, -3.05f},
                                            {86.00f, -1.20f, 0.18f},
                                            {22.68f, 60.99f, 16.48f},
                                            {-13.47f, -8.18f, -7.60f},
                                            {-4.29f, -1.45f, 3.30f}}};

// Both hands read the same kGrip entries, so changing kGrip[0] moves the left and the right index
// finger together. The thumbs have separate values for each side.
constexpr std::array<BonePose, 15> kPose{{
    {HumanBone::LeftIndexProximal, kGrip[0]},
    {HumanBone::LeftIndexIntermediate, kGrip[1]},
    {HumanBone::LeftIndexDistal, kGrip[2]},
    {HumanBone::LeftMiddleProximal, kGrip[3]},
    {HumanBone::LeftMiddleIntermediate, kGrip[4]},
    {HumanBone::LeftMiddleDistal, kGrip[5]},
    {HumanBone::RightIndexProximal, kGrip[0]},
    {HumanBone::RightIndexIntermediate, kGrip[1]},
    {HumanBone::RightIndexDistal, kGrip[2]},
    {HumanBone::RightMiddleProximal, kGrip[3]},
    {HumanBone::RightMiddleIntermediate, kGrip[4]},
    {HumanBone::RightMiddleDistal, kGrip[5]},
    {HumanBone::LeftThumbProximal, {36.91f, -3.22f, -44.19f}},
    {HumanBone::RightThumbProximal, {30.46f, 18.35f, 52.14f}},
    {HumanBone::Spine, {-24.09f, 0.04f, -0.095f}},
}};

}  // namespace

std::span<const BonePose> FingerAndSpinePose() { return kPose; }

// Call it on every IK pass, after the goals are set, as EditorIK does; an animation that drives
// these bones would otherwise show through.
void Apply(tv::Animator& animator) {
    for (const BonePose& p : kPose) animator.SetBoneLocalRotation(p.bone, tv::Euler(p.euler));
}

}  // namespace DriverPose
