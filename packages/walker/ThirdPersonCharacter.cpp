/*
 * Drives a capsule character by setting its rigid body's horizontal velocity and turning it
 * towards the wanted heading. Awake records the standing capsule, which Crouch scales from and
 * RoomToStand measures against. Each Move refreshes the grounded flag first, because crouching,
 * steering and jumping depend on it, and hands the outcome to the animator last.
 */
#include "packages/walker/ThirdPersonCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
// The ground ray starts this far above the feet, inside the capsule's lower cap.
constexpr float kRayLift = 0.1f;
}  // namespace

void ThirdPersonCharacter::Awake() {
    body_ = GetComponent<Rigidbody>();
    capsule_ = GetComponent<CapsuleCollider>();
    animator_ = GetComponent<Animator>();
    if (CapsuleCollider* c = capsule_.get()) {
        standHeight_ = c->height();
        standCenter_ = c->center();
    }
}

bool ThirdPersonCharacter::CheckGround() const {
    const Vector3 from = transform()->position() + Vec3::up * kRayLift;
    for (const RaycastHit& hit : Physics::RaycastAll(from, Vec3::down, kRayLift + groundCheckDistance,
                                                     Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
        if (hit.collider && hit.collider->transform()->IsChildOf(transform())) continue;
        return true;
    }
    return false;
}

bool ThirdPersonCharacter::RoomToStand() const {
    const CapsuleCollider* c = capsule_.get();
    if (!c) return true;
    // The space the standing capsule takes above the crouching one.
    const float low = standHeight_ * crouchHeight + 0.05f, high = standHeight_;
    if (high <= low) return true;
    // With a height of 1.8 and a crouch share of 0.5 the box spans 0.95 to 1.8 m above the feet:
    // centre 1.375, half height 0.425.
    const Vector3 centre = transform()->position() + Vec3::up * ((low + high) * 0.5f);
    const Vector3 half{c->radius(), (high - low) * 0.5f, c->radius()};
    for (Collider* other : Physics::OverlapBox(centre, half, transform()->rotation(), Physics::AllLayers,
                                               QueryTriggerInteraction::Ignore))
        if (!other->transform()->IsChildOf(transform())) return false;
    return true;
}

void ThirdPersonCharacter::Crouch(bool wanted) {
    CapsuleCollider* c = capsule_.get();
    if (!c || wanted == crouching_) return;
    // Under a low ceiling the character stays crouched; a later Move without crouch tries again.
    if (!wanted && !RoomToStand()) return;
    crouching_ = wanted;
    const float h = wanted ? standHeight_ * crouchHeight : standHeight_;
    c->SetHeight(h);
    // Scaling the centre with the height keeps the capsule's bottom in place: 0.9 becomes 0.45 for
    // a height of 0.9, so the bottom stays at 0.
    c->SetCenter({standCenter_.x, standCenter_.y * h / standHeight_, standCenter_.z});
}

void ThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump) {
    move.y = 0;
    const float push = glm::length(move);
    // Only longer vectors are shortened, so a diagonal push is no faster while a light push still
    // walks slowly.
    if (push > 1) move /= push;
    const float amount = std::min(push, 1.f);
    Rigidbody* body = body_.get();
    const bool carried = !body || body->isKinematic();

    grounded_ = carried || CheckGround();
    if (!carried) {
        Crouch(crouch && grounded_);
        if (amount > 1e-3f) {
            const float current = transform()->eulerAngles().y;
            // Yaw is measured from +z towards +x, hence x before z: a move along +x gives 90
            // degrees.
            const float wanted = glm::degrees(std::atan2(move.x, move.z));
            const float step = turnSpeed * Time::deltaTime;
            transform()->SetRotation(
                Euler(0, current + std::clamp(DeltaAngle(current, wanted), -step, step), 0));
        }
        // Starting from the current velocity preserves the vertical speed, and in the air the
        // horizontal speed as well, so there is no steering in mid-jump.
        Vector3 v = body->velocity();
        if (grounded_) {
            const float speed = moveSpeed * (crouching_ ? crouchSpeed : 1.f);
            v.x = move.x * speed;
            v.z = move.z * speed;
            if (jump && !crouching_) {
                v.y = jumpPower;
                grounded_ = false;
            }
        }
        body->SetVelocity(v);
    }
    forwardAmount_ = crouching_ ? amount * crouchSpeed : amount;
    if (Animator* a = animator_.get()) {
        a->SetFloat("Blend", forwardAmount_);
        a->SetBool("IsGrounded", grounded_);
    }
}

void ThirdPersonCharacter::VisitFields(FieldVisitor& v) const {
    v.Field("isGrounded", grounded_);
    v.Field("isCrouching", crouching_);
    v.Field("forwardAmount", forwardAmount_);
}

}  // namespace tv
