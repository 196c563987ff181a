#pragma once
// The seated driver's hands and back: fingers curled round the steering wheel, thumbs along its
// rim and the back leaning into the seat. Driver figures (EditorIK) and the seated player
// character apply the same pose after their IK goals, so every driver holds the wheel alike.
#include "engine/anim/HumanBone.h"
#include "engine/math/Math.h"

#include <span>

namespace tv {
class Animator;
}

namespace DriverPose {

struct BonePose {
    tv::HumanBone bone;
    tv::Vector3 euler;  // local rotation, degrees, applied z then x then y
};

// In the order they are set.
std::span<const BonePose> FingerAndSpinePose();

// Sets each bone's local rotation from the table; bones the figure lacks are skipped.
void Apply(tv::Animator& animator);

}  // namespace DriverPose
