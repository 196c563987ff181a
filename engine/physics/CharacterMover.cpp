/*
 * Moves a capsule through the world by sweeping it, without forces. Move splits the displacement:
 * a grounded mover is first lifted by the step height, then Slide handles the horizontal part and
 * Fall the vertical part plus the undoing of the lift. Both advance a local centre through Advance
 * and Cast, and record touches in flags_. The object itself is placed once, at the end. The Below
 * flag of one move decides whether the next may step up.
 */
#include "engine/physics/CharacterMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace tv {
namespace {

constexpr float kTiny = 1e-5f;
// Limits the sweeps in Slide and in Fall; motion still left after the fourth is dropped, so a
// tight corner cannot loop on.
constexpr int kSlides = 4;

// The nearest solid in the way of the sweep, ignoring the mover's own object tree and surfaces
// the capsule is leaving (it may start slightly inside them).
struct MoverSweep : btCollisionWorld::ClosestConvexResultCallback {
    const Transform* self;
    btVector3 direction;

    MoverSweep(const Transform* s, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(s), direction((to - from).normalized()) {}

    // Replaces Bullet's group and mask test entirely. Objects without a link are skipped too.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* link = static_cast<const PhysicsLink*>(
            static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        if (!link || link->trigger) return false;
        const Transform* t = link->collider ? link->collider->transform() : link->rigidbody->transform();
        return !t->IsChildOf(self);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The normal points from the obstacle to the capsule, so only one opposing the motion
        // blocks it. Returning the current fraction leaves the best hit so far unchanged.
        if (n.dot(direction) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

void CharacterMover::SetSlopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.f, 90.f); }
void CharacterMover::SetStepOffset(float metres) { stepOffset_ = std::max(0.f, metres); }
void CharacterMover::SetSkinWidth(float metres) { skinWidth_ = std::max(0.001f, metres); }

bool CharacterMover::Walkable(const Vector3& normal) const {
    // The half degree absorbs rounding, so ground lying exactly at the limit stays walkable.
    return Angle(normal, Vec3::up) <= slopeLimit_ + 0.5f;
}

CharacterMover::Hit CharacterMover::Cast(const Vector3& from, const Vector3& motion) const {
    const float length = glm::length(motion);
    if (length < kTiny) return {0, Vec3::up, false};
    const Vector3 dir = motion / length;
    const auto& s = state();
    const btQuaternion rot = ToBt(transform()->rotation() * s.rotation);
    // Sweeps one skin width too far and takes it off again below, to stop short of the surface.
    // With motion 0.1, skin 0.01 and a hit at fraction 0.5, the capsule may go 0.055 - 0.01 =
    // 0.045.
    const btVector3 a = ToBt(from), b = ToBt(from + dir * (length + skinWidth_));
    MoverSweep cb(transform(), a, b);
    PhysicsWorld::Get().impl().world.convexSweepTest(static_cast<const btConvexShape*>(s.shape.get()),
                                                     btTransform(rot, a), btTransform(rot, b), cb, 0);
    if (!cb.hasHit()) return {length, Vec3::up, false};
    const float reach = cb.m_closestHitFraction * (length + skinWidth_) - skinWidth_;
    // A capsule already closer than the skin gets a negative reach; clamping to 0 holds it still
    // instead of backing it off.
    return {std::clamp(reach, 0.f, length), Normalized(FromBt(cb.m_hitNormalWorld)), true,
            FromBt(cb.m_hitPointWorld)};
}

// Divides by the motion's length, so `motion` must not be zero; both calling loops check this
// first.
CharacterMover::Hit CharacterMover::Advance(Vector3& center, const Vector3& motion, Vector3& left) const {
    const Hit h = Cast(center, motion);
    const float length = glm::length(motion);
    const Vector3 dir = motion / length;
    center += dir * h.distance;
    left = dir * (length - h.distance);
    return h;
}

void CharacterMover::Slide(Vector3& center, Vector3 motion) {
    for (int i = 0; i < kSlides && glm::length(motion) > kTiny; ++i) {
        Vector3 left;
        const Hit h = Advance(center, motion, left);
        if (!h.hit) return;
        Vector3 n = h.normal;
        if (!Walkable(n)) {
            if (n.y < -0.7f) {
                flags_ |= Above;
            } else {
                flags_ |= Sides;
            }
            // A wall or too steep a slope: slide along it without climbing.
            n.y = 0;
            // A normal with no horizontal part offers no direction to slide in.
            if (glm::length(n) < kTiny) return;
            n = glm::normalize(n);
        }
        // Removes the part of the remaining motion that runs into the surface. On walkable ground
        // the normal keeps its y: motion (1, 0, 0) against (-0.6, 0.8, 0) becomes (0.64, 0.48, 0),
        // which climbs.
        motion = left - n * glm::dot(left, n);
    }
}

float CharacterMover::Bottom() const {
    btVector3 lo, hi;
    // The transform has rotation but no position, so the box is relative to the capsule's centre
    // and lo.y is negative.
    state().shape->getAabb(btTransform(ToBt(transform()->rotation() * state().rotation)), lo, hi);
    return -lo.y();
}

// The round underside touches an edge with a slanted normal that can fail Walkable though the top
// is flat, so the top is probed by a ray.
bool CharacterMover::OnStep(const Vector3& point, const Vector3& center, float feet) const {
    if (point.y - feet > stepOffset_) return false;
    // Touching an edge: look just beyond it for a walkable top.
    Vector3 out(point.x - center.x, 0, point.z - center.z);
    if (glm::length(out) < kTiny) return false;
    // Starts 2 cm past the edge and 5 cm above it; the 10 cm ray therefore finds tops up to 5 cm
    // above or below the touch.
    const Vector3 from = point + glm::normalize(out) * 0.02f + Vec3::up * 0.05f;
    for (const RaycastHit& h :
         Physics::RaycastAll(from, Vec3::down, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore))
        if (!h.collider->transform()->IsChildOf(transform())) return Walkable(h.normal);
    return false;
}

// Positive distance goes up, negative down. A distance of 0 sweeps nothing and so cannot set
// Below.
void CharacterMover::Fall(Vector3& center, float distance, float feet) {
    Vector3 motion = Vec3::up * distance;
    for (int i = 0; i < kSlides && glm::length(motion) > kTiny; ++i) {
        Vector3 left;
        const Hit h = Advance(center, motion, left);
        if (!h.hit) return;
        if (distance < 0 && (Walkable(h.normal) || OnStep(h.point, center, feet))) {
            flags_ |= Below;
            return;
        }
        if (distance > 0 && h.normal.y < 0) {
            flags_ |= Above;
            return;
        }
        // Down a steep slope: slide along it.
        flags_ |= Sides;
        motion = left - h.normal * glm::dot(left, h.normal);
    }
}

int CharacterMover::Move(const Vector3& displacement) {
    // Must be read before flags_ is cleared. A refused move therefore also leaves the mover
    // ungrounded, with zero velocity.
    const bool wasGrounded = isGrounded();
    flags_ = None;
    velocity_ = Vector3(0);
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z)) {
        Log::Error("CharacterMover on '{}': cannot move by a displacement that is not a number", name());
        return flags_;
    }
    PhysicsWorld* world = isActiveAndEnabled() ? PhysicsWorld::Find() : nullptr;
    if (!world) {
        Log::Error("CharacterMover on '{}': Move called while the mover is disabled", name());
        return flags_;
    }
    world->Prepare();
    if (!state().shape) return flags_;
    Transform& t = *transform();
    const Vector3 start = t.position() + t.rotation() * state().offset;
    Vector3 center = start;
    // Measured before the lift, so step heights count from the ground the move began on.
    const float feet = start.y - Bottom();

    const float rise = displacement.y;
    const Vector3 across(displacement.x, 0, displacement.z);
    // Lift by the step height first so that small bumps pass beneath, then come down again.
    float lifted = 0;
    if (wasGrounded && glm::length(across) > kTiny && stepOffset_ > 0) {
        const Vector3 before = center;
        Fall(center, stepOffset_, feet);
        // A low ceiling can cut the lift short, so the height really gained is what gets undone.
        lifted = center.y - before.y;
        // Touching a ceiling during the lift is not part of the requested move.
        flags_ &= ~Above;
    }
    Slide(center, across);
    // With rise -0.05 and a full lift of 0.3 this descends up to 0.35; a step met on the way ends
    // it early, leaving the mover higher.
    Fall(center, rise - lifted, feet);

    t.SetPosition(t.position() + (center - start));
    // Uses the distance really covered, so a blocked mover reports less than was asked. With no
    // frame time the velocity stays zero.
    if (Time::deltaTime > 0) velocity_ = (center - start) / static_cast<float>(Time::deltaTime);
    if (state().object) world->impl().PoseObject(*this);
    return flags_;
}

}  // namespace tv
