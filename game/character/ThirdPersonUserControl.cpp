/*
 * Turns player input into calls on the walking motor, split between the two update rates. Update
 * latches a jump press in m_Jump, because a press shows only in the frame it happens and a physics
 * step may not fall in that frame. FixedUpdate builds the move from the axes and the camera,
 * passes it on with the latch, then clears the latch so one press is handed over once.
 */
#include "game/character/ThirdPersonUserControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "packages/walker/ThirdPersonCharacter.h"

using namespace tv;

void ThirdPersonUserControl::Start() {
    if (GameObject::FindWithTag("MainCamera")) {
        m_Cam = GameObject::Find(kCameraPath);
    } else {
        Log::Warn(
            "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
            "camera-relative controls.");
    }
    m_Character = GetComponent<ThirdPersonCharacter>();
}

void ThirdPersonUserControl::Update() {
    if (!Input::GetButtonDown("Jump")) return;
    m_Jump = true;
    Profile::AddInt(ProfileKeys::QuestJumpCount, 1);
}

void ThirdPersonUserControl::FixedUpdate() {
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    const bool crouch = Input::GetKey("C");
    if (const GameObject* cam = m_Cam.get()) {
        const Vector3 f = cam->transform()->forward();
        const Vector3 flat{f.x, 0, f.z};
        const float len = glm::length(flat);
        // Flattening keeps the walking speed independent of the camera's pitch: forward (0, -0.6,
        // 0.8) becomes (0, 0, 1). A camera looking straight down gives zero here instead of a
        // division by almost nothing.
        m_CamForward = len > 1e-5f ? flat / len : Vector3{0, 0, 0};
        m_Move = v * m_CamForward + h * cam->transform()->right();
    } else {
        m_Move = v * Vector3{0, 0, 1} + h * Vector3{1, 0, 0};
    }
    if (ThirdPersonCharacter* c = m_Character.get()) c->Move(m_Move, crouch, m_Jump);
    m_Jump = false;
}

void ThirdPersonUserControl::VisitFields(FieldVisitor& v) const {
    v.Field("moveX", m_Move.x);
    v.Field("moveZ", m_Move.z);
    v.Field("hasCamera", static_cast<bool>(m_Cam));
}
