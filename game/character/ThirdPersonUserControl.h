#pragma once
// On the on-foot character: turns the on-screen stick into a move relative to the on-foot camera
// and hands it, with the jump button and the crouch key (C), to the walking motor.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace tv {
class ThirdPersonCharacter;
}  // namespace tv

class ThirdPersonUserControl : public tv::Component {
public:
    static constexpr const char* kCameraPath = "MultipurposeCameraRig/Pivot/MainCamera";

    tv::Ref<tv::GameObject> m_Cam;  // the on-foot camera; empty: world axes
    tv::Ref<tv::ThirdPersonCharacter> m_Character;
    tv::Vector3 m_CamForward{0, 0, 0};
    tv::Vector3 m_Move{0, 0, 0};
    bool m_Jump = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void VisitFields(tv::FieldVisitor& v) const override;
};
