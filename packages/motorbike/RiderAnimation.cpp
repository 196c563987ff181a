/*
 * Moves a rider between two states, seated on the bike and thrown off, with the shared isRagdoll
 * flag as the switch. The fixed step looks for a crash while the bike is ridden, and counts the
 * time lying once the rider is off. Crash hands the rider to physics and takes control from the
 * bike; GetUp undoes both and seats the rider again. LateUpdate and the IK callback hold the pose
 * only while seated.
 */
#include "packages/motorbike/RiderAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "packages/motorbike/BikeController.h"

#include <cmath>

namespace tv {

BikeController* RiderAnimation::bikeController() const {
    return bike ? bike->GetComponent<BikeController>() : nullptr;
}

void RiderAnimation::OnEnable() {
    if (!isRagdoll) Seat();
}

// Parents the rider to the bike with its world pose kept, then snaps it to the anchor; with no
// anchor the rider stays where it was, but still travels with the bike.
void RiderAnimation::Seat() {
    if (!rider || !bike) return;
    rider->transform()->SetParent(bike->transform(), true);
    if (ridingAnchor)
        rider->transform()->SetPositionAndRotation(ridingAnchor->transform()->position(),
                                                   ridingAnchor->transform()->rotation());
}

bool RiderAnimation::EventPointHits() const {
    if (!eventPoint) return false;
    for (Collider* c : Physics::OverlapSphere(eventPoint->transform()->position(), eventRadius,
                                              Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
        // The sphere sits at the bike's front, so the bike's and the rider's own colliders can lie
        // within it; counting them would report a crash with nothing in the way.
        const Transform* t = c->transform();
        if (bike && t->IsChildOf(bike->transform())) continue;
        if (rider && t->IsChildOf(rider->transform())) continue;
        return true;
    }
    return false;
}

void RiderAnimation::FixedUpdate() {
    BikeController* b = bikeController();
    if (!b) return;
    if (isRagdoll) {
        lying_ += Time::deltaTime;
        if (lying_ >= getUpAfter) GetUp();
        return;
    }
    // A bike that nobody rides can fall over or be hit without throwing the rider.
    if (!b->activeControl) return;
    // The speed is tested first, so the overlap query runs only at crashSpeed or faster.
    if (std::fabs(b->lean()) > crashLean || (b->speed() >= crashSpeed && EventPointHits())) Crash();
}

void RiderAnimation::Crash() {
    BikeController* b = bikeController();
    // A second call while the rider lies does nothing, so the throw is not repeated and the lying
    // time does not restart.
    if (isRagdoll || !b || !rider) return;
    isRagdoll = true;
    lying_ = 0;
    b->activeControl = false;
    const Vector3 velocity = b->rigid() ? b->rigid()->velocity() : Vec3::zero;
    rider->transform()->SetParent(nullptr, true);
    if (auto* body = rider->GetComponent<Rigidbody>()) {
        body->SetKinematic(false);
        // The rider keeps 60% of the bike's velocity and gets 3 m/s upwards: from 10 m/s forward
        // it leaves at 6 m/s forward and 3 m/s up.
        body->SetVelocity(velocity * 0.6f + Vec3::up * 3.f);
    }
    if (auto* col = rider->GetComponent<Collider>()) col->SetEnabled(true);
    if (auto* anim = rider->GetComponent<Animator>()) anim->SetEnabled(false);
    if (AudioSource* s = crashSound.get()) s->Play();
}

void RiderAnimation::GetUp() {
    isRagdoll = false;
    BikeController* b = bikeController();
    if (rider) {
        if (auto* body = rider->GetComponent<Rigidbody>()) {
            body->SetVelocity(Vec3::zero);
            body->SetKinematic(true);
        }
        if (auto* col = rider->GetComponent<Collider>()) col->SetEnabled(false);
        if (auto* anim = rider->GetComponent<Animator>()) anim->SetEnabled(true);
    }
    if (b) {
        // Back on its wheels where it lies, facing the way it pointed.
        Transform* t = b->transform();
        // Only the horizontal part of the heading is kept, which removes pitch and lean. A bike
        // pointing straight up or down has no such part, so it faces the world's forward instead.
        const Vector3 f = t->forward();
        t->SetPositionAndRotation(
            t->position() + Vec3::up * 0.5f,
            LookRotation(std::fabs(f.x) + std::fabs(f.z) > 1e-3f ? Vector3{f.x, 0, f.z} : Vec3::forward));
        if (Rigidbody* rb = b->rigid()) {
            // Without this the bike would carry the speed and spin of its fall into the new pose.
            rb->SetVelocity(Vec3::zero);
            rb->SetAngularVelocity(Vec3::zero);
        }
        b->activeControl = true;
    }
    // Comes after the bike is moved, so the anchor is already at its upright place.
    Seat();
}

void RiderAnimation::LateUpdate() {
    // Seat places the rider once; this repeats it each frame, so movement away from the anchor
    // does not build up.
    if (isRagdoll || !rider || !ridingAnchor) return;
    rider->transform()->SetPositionAndRotation(ridingAnchor->transform()->position(),
                                               ridingAnchor->transform()->rotation());
}

void RiderAnimation::OnAnimatorIK(int) {
    Animator* anim = rider ? rider->GetComponent<Animator>() : nullptr;
    if (!anim) return;
    const struct {
        AvatarIKGoal goal;
        const Ref<GameObject>& point;
    } goals[] = {{AvatarIKGoal::RightHand, rightHand},
                 {AvatarIKGoal::LeftHand, leftHand},
                 {AvatarIKGoal::RightFoot, rightFoot},
                 {AvatarIKGoal::LeftFoot, leftFoot}};
    for (const auto& g : goals) {
        // A limb without a point, or any limb while lying, gets weight 0, which releases it from a
        // target set earlier.
        const bool on = g.point && !isRagdoll;
        anim->SetIKPositionWeight(g.goal, on ? 1.f : 0.f);
        anim->SetIKRotationWeight(g.goal, on ? 1.f : 0.f);
        if (!on) continue;
        anim->SetIKPosition(g.goal, g.point->transform()->position());
        anim->SetIKRotation(g.goal, g.point->transform()->rotation());
    }
}

void RiderAnimation::VisitFields(FieldVisitor& v) const { v.Field("isRagdoll", isRagdoll.get()); }

}  // namespace tv
