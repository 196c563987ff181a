#pragma once
// Holds a driver figure in its driving pose: hands and feet on the goal objects placed at the
// wheel and the pedals, the head looking at LookPos, fingers curled round the wheel. With
// enabledIK off it does the reverse and moves the goal objects onto the hands and feet the
// animation gives, so goals can be placed by playing a clip and then frozen.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <array>

namespace tv {
class CarController;
}

class EditorIK : public tv::Component {
public:
    tv::Ref<tv::Animator> animator;
    bool enabledIK = true;
    tv::Ref<tv::GameObject> leftFootIKGoal, rightFootIKGoal, leftHandIKGoal, rightHandIKGoal;
    float leftFootPositionWeight = 1, rightFootPositionWeight = 1, leftHandPositionWeight = 1,
          rightHandPositionWeight = 1;
    float leftFootRotationWeight = 1, rightFootRotationWeight = 1, leftHandRotationWeight = 1,
          rightHandRotationWeight = 1;
    tv::Ref<tv::GameObject> LookPos;
    float steerInput = 0;
    tv::Ref<tv::CarController> carController;

    // Turns the look point with the car's steering: its local x eases toward the steering input.
    void LookPosCalculate();

    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    struct Limb {
        tv::AvatarIKGoal goal;
        const tv::Ref<tv::GameObject>& target;
        float positionWeight, rotationWeight;
    };
    // Left foot, right foot, left hand, right hand.
    std::array<Limb, 4> Limbs() const;
};
