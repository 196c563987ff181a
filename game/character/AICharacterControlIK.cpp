// The seated driver's pose: hands on the wheel and feet on the pedals through the animator's IK,
// the head looking ahead and turning with the steering, fingers and back from the driver pose.
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "game/character/AICharacterControl.h"
#include "game/character/DriverPose.h"
#include "packages/vehicle/CarController.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace tv;

// The weights are written on every pass, also when enabledIK is off: the zeros let go of wheel and
// pedals before the early return. Hands are held by position and rotation, while the feet get a
// position weight only. A missing goal object leaves its goal unset.
void AICharacterControl::OnAnimatorIK(int) {
    Animator* anim = animator.get();
    if (!anim) return;
    const std::array<std::pair<AvatarIKGoal, const Ref<GameObject>*>, 4> goals{
        {{AvatarIKGoal::LeftFoot, &leftFootIKGoal},
         {AvatarIKGoal::RightFoot, &rightFootIKGoal},
         {AvatarIKGoal::LeftHand, &leftHandIKGoal},
         {AvatarIKGoal::RightHand, &rightHandIKGoal}}};
    const float weight = enabledIK ? 1.f : 0.f;
    for (const auto& [goal, object] : goals) {
        anim->SetIKPositionWeight(goal, weight);
        if (goal == AvatarIKGoal::LeftHand || goal == AvatarIKGoal::RightHand)
            anim->SetIKRotationWeight(goal, weight);
    }
    if (!enabledIK) return;
    for (const auto& [goal, object] : goals)
        if (const GameObject* g = object->get()) {
            anim->SetIKPosition(goal, g->transform()->position());
            anim->SetIKRotation(goal, g->transform()->rotation());
        }
    anim->SetLookAtWeight(1);
    if (const GameObject* look = LookPos.get()) anim->SetLookAtPosition(look->transform()->position());
    DriverPose::Apply(*anim);
    LookPosCalculate();
}

// Moves the look point sideways towards the steering value, closing a share of the gap equal to
// the frame time: from 0 towards 1 at 0.02 s it goes to 0.02, then 0.0396. The clamp keeps a frame
// longer than a second from overshooting. Without a car the last steering value stays in use.
void AICharacterControl::LookPosCalculate() {
    if (const CarController* car = playerCar.get()) steerInput = car->steerInput;
    GameObject* look = LookPos.get();
    if (!look) return;
    Transform* t = look->transform();
    const Vector3 p = t->localPosition();
    t->SetLocalPosition(glm::mix(p, Vector3{steerInput, p.y, p.z},
                                 std::clamp(static_cast<float>(Time::deltaTime), 0.f, 1.f)));
}
