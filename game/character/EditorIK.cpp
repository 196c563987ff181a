/*
 * Poses a driver figure during the animator's IK pass. Update forces a zero-length animator step,
 * and OnAnimatorIK then walks the four limbs, either pulling them to their goal objects or moving
 * the goal objects to the limbs, before it sets the gaze and the finger and spine pose.
 * LookPosCalculate moves the gaze target separately, and its result shows at the next IK pass.
 */
#include "game/character/EditorIK.h"

#include "engine/core/Time.h"
#include "game/character/DriverPose.h"
#include "packages/vehicle/CarController.h"

#include <algorithm>

using tv::AvatarIKGoal;

// Rebuilt on each call so that changed weights count at once. Each entry refers to this
// component's own target field, so the array must not outlive the component.
std::array<EditorIK::Limb, 4> EditorIK::Limbs() const {
    return {{{AvatarIKGoal::LeftFoot, leftFootIKGoal, leftFootPositionWeight, leftFootRotationWeight},
             {AvatarIKGoal::RightFoot, rightFootIKGoal, rightFootPositionWeight, rightFootRotationWeight},
             {AvatarIKGoal::LeftHand, leftHandIKGoal, leftHandPositionWeight, leftHandRotationWeight},
             {AvatarIKGoal::RightHand, rightHandIKGoal, rightHandPositionWeight, rightHandRotationWeight}}};
}

void EditorIK::Start() { animator = GetComponent<tv::Animator>(); }

void EditorIK::Update() {
    // A zero step re-poses the figure and runs the IK pass even when no clip advances it.
    if (tv::Animator* a = animator.get()) a->Update(0);
}

void EditorIK::OnAnimatorIK(int) {
    tv::Animator* a = animator.get();
    if (!a) return;
    for (const Limb& limb : Limbs()) {
        // The weights are set before the target check, so a limb without a goal object still gets
        // them.
        a->SetIKPositionWeight(limb.goal, limb.positionWeight);
        a->SetIKRotationWeight(limb.goal, limb.rotationWeight);
        tv::GameObject* target = limb.target.get();
        if (!target) continue;
        if (enabledIK) {
            a->SetIKPosition(limb.goal, target->transform()->position());
            a->SetIKRotation(limb.goal, target->transform()->rotation());
        } else {
            // The goal object takes the pose the animator reports, so switching enabledIK back on
            // holds the limb where it was.
            target->transform()->SetPositionAndRotation(a->GetIKPosition(limb.goal),
                                                        a->GetIKRotation(limb.goal));
        }
    }
    a->SetLookAtWeight(1);
    if (tv::GameObject* look = LookPos.get()) a->SetLookAtPosition(look->transform()->position());
    DriverPose::Apply(*a);
}

void EditorIK::LookPosCalculate() {
    // Without a car the last steerInput stays in force, so it can also be set by hand.
    if (tv::CarController* car = carController.get()) steerInput = car->steerInput;
    tv::GameObject* look = LookPos.get();
    if (!look) return;
    tv::Transform* t = look->transform();
    const tv::Vector3 at = t->localPosition();
    // Moves x by the fraction deltaTime of the remaining way: from 0 toward 1 at 0.02 s it reaches
    // 0.02, then 0.0396. The clamp keeps a frame longer than a second from overshooting.
    const float step = std::clamp(static_cast<float>(tv::Time::deltaTime), 0.f, 1.f);
    t->SetLocalPosition(glm::mix(at, tv::Vector3{steerInput, at.y, at.z}, step));
}

void EditorIK::VisitFields(tv::FieldVisitor& v) const {
    v.Field("enabledIK", enabledIK);
    v.Field("steerInput", steerInput);
}
