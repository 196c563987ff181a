#pragma once
// The walking motor of a character that stands on a capsule with a dynamic rigid body: Move takes
// a move vector in world axes (length 0..1, 1 = running) with crouch and jump flags, turns the
// character towards it, drives the body's horizontal velocity and tells the animator "Blend"
// (0 idle, 0.5 walk, 1 run) and "IsGrounded". While the body is kinematic (the character is
// carried by something else) the motor only animates.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace tv {

class Animator;
class CapsuleCollider;
class Rigidbody;

class ThirdPersonCharacter : public Component {
public:
    float moveSpeed = 4.5f;             // m/s at a full push
    float turnSpeed = 540;              // degrees per second
    float jumpPower = 5;                // m/s upward
    float crouchSpeed = 0.4f;           // share of the speed kept while crouching
    float crouchHeight = 0.5f;          // share of the capsule's height kept while crouching
    float groundCheckDistance = 0.25f;  // metres below the feet that still count as ground

    void Move(Vector3 move, bool crouch, bool jump);
    bool isGrounded() const { return grounded_; }
    bool isCrouching() const { return crouching_; }

    void Awake() override;
    void VisitFields(FieldVisitor& v) const override;

private:
    bool CheckGround() const;
    void Crouch(bool wanted);
    // Whether the full-height capsule fits where the character stands.
    bool RoomToStand() const;

    Ref<Rigidbody> body_;
    Ref<CapsuleCollider> capsule_;
    Ref<Animator> animator_;
    float standHeight_ = 1.8f;
    Vector3 standCenter_{0, 0.9f, 0};
    bool grounded_ = true;
    bool crouching_ = false;
    float forwardAmount_ = 0;
};

}  // namespace tv
