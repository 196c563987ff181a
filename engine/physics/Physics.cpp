/*
 * Answers ray and overlap queries against the Bullet world. The public queries end in CastRay or
 * Overlap, which bring the world up to date through PreparedWorld() and then run a Bullet test
 * with a collector as its callback. Filtering has two stages: needsCollision refuses whole objects
 * by their link, and addSingleResult finds the collider behind a shape part and applies the mask
 * and trigger rule to it. Without a world, or with unusable input, the result is empty.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace tv {
namespace {

// Rays longer than this are cut: beyond any map, short enough to keep float precision in the
// hit distance, and Bullet needs an end point.
constexpr float kMaxRay = 1e4f;

// `& 31` keeps the shift within the mask's bits. With mask 5 (binary 101), layer 2 gives 5 >> 2 =
// 1 and passes, while layer 1 gives 2, whose low bit is 0, and fails.
bool Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) {
    if (c.isTrigger() && triggers == QueryTriggerInteraction::Ignore) return false;
    return (layerMask >> (c.layer() & 31)) & 1;
}

const PhysicsLink* LinkOf(const btCollisionObject* o) {
    return static_cast<const PhysicsLink*>(o->getUserPointer());
}

// Whether an object can hold an accepted collider; compounds are checked part by part.
bool MayAccept(const btCollisionObject* o, int layerMask, QueryTriggerInteraction triggers) {
    const PhysicsLink* link = LinkOf(o);
    if (!link) return false;
    // A link without a collider is a body's object. Its parts may lie on different layers, so the
    // decision waits until a part is known.
    return !link->collider || Accepts(*link->collider, layerMask, triggers);
}

// Uses Find rather than Get, which would add a world just to query it.
PhysicsWorld::Impl* PreparedWorld() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return nullptr;
    w->Prepare();
    return &w->impl();
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Where the segment from `a` to `b` (box frame) enters the box, as a fraction, with the face's
// normal; nothing when it misses or starts inside.
std::optional<std::pair<float, btVector3>> EnterBox(const btVector3& a, const btVector3& b,
                                                    const btVector3& half) {
    // Clips the segment against the three pairs of faces: `enter` is the latest entry, `leave` the
    // earliest exit, and a miss makes them cross. For half extents of 1, a = (-3,0,0) and b =
    // (1,0,0), x gives t0 = 2/4 and t1 = 4/4, y and z set no limit, and the result is 0.5 with
    // normal (-1,0,0).
    float enter = 0, leave = 1;
    int axis = -1;
    const btVector3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to these faces lies between them for its whole length or misses;
        // dividing by its tiny d[i] would be useless.
        if (std::abs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return std::nullopt;
            continue;
        }
        float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    // Only an entry beyond fraction 0 sets the axis, so a start exactly on a face counts as inside
    // too.
    if (axis < 0) return std::nullopt;  // starts inside
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1.f : 1.f;
    return std::pair{enter, n};
}

// Bullet asks needsCollision about each candidate object and passes the hits of its own shape
// tests to addSingleResult; both paths end in Record. m_closestHitFraction is the cut-off they
// share: it shrinks in nearest mode, so farther hits drop out, and otherwise stays at 1 so that
// all hits arrive.
struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Hit {
        Collider* collider;
        float fraction;
        Vector3 normal;
        int triangle;  // -1 unless the shape is a triangle mesh
    };
    btVector3 from, to;
    int layerMask;
    QueryTriggerInteraction triggers;
    bool nearestOnly;
    mutable std::vector<Hit> hits;

    RayCollector(const btVector3& f, const btVector3& t, int mask, QueryTriggerInteraction q, bool nearest)
        : from(f), to(t), layerMask(mask), triggers(q), nearestOnly(nearest) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!MayAccept(o, layerMask, triggers)) return false;
        // Boxes, most of a city, are met here directly rather than by Bullet's general convex cast.
        const PhysicsLink* link = LinkOf(o);
        // A body's object has no link->collider even when it uses a lone box as its shape, so it
        // goes through Bullet and addSingleResult finds the part.
        if (!link->collider || o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        const btTransform& pose = o->getWorldTransform();
        const btTransform inverse = pose.inverse();
        const auto& box = *static_cast<const btBoxShape*>(o->getCollisionShape());
        if (auto hit = EnterBox(inverse(from), inverse(to), box.getHalfExtentsWithMargin()))
            const_cast<RayCollector*>(this)->Record(link->collider, hit->first, pose.getBasis() * hit->second,
                                                    -1);
        // The box is settled, hit or miss; returning true would test it a second time.
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsLink* link = LinkOf(r.m_collisionObject);
        const auto* info = r.m_localShapeInfo;
        // A compound reports its child's index as the triangle index.
        Collider* c = link->ColliderAt(info ? info->m_triangleIndex : -1);
        if (!c || !Accepts(*c, layerMask, triggers)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // For a body's object the index is a child number, not a mesh triangle, so -1 is recorded.
        Record(c, r.m_hitFraction, n, link->collider && info ? info->m_triangleIndex : -1);
        return m_closestHitFraction;
    }

    void Record(Collider* c, float fraction, const btVector3& n, int triangle) {
        const Hit hit{c, fraction, Normalized(FromBt(n)), triangle};
        if (nearestOnly) {
            if (fraction >= m_closestHitFraction) return;
            hits.assign(1, hit);
            m_closestHitFraction = fraction;
            return;
        }
        // Bullet can report one collider several times, such as a mesh crossed twice; its nearest
        // hit is kept.
        auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.collider == c; });
        if (it == hits.end())
            hits.push_back(hit);
        else if (fraction < it->fraction)
            *it = hit;
    }
};

std::vector<RaycastHit> CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                int layerMask, QueryTriggerInteraction triggers, bool nearestOnly) {
    PhysicsWorld::Impl* w = PreparedWorld();
    const float length = glm::length(direction);
    // Comparisons in the form !(x > 0) also turn away NaN, which x <= 0 would let through.
    if (!w || !(length > 0) || !Finite(origin) || !Finite(direction) || !(maxDistance > 0)) return {};
    const Vector3 dir = direction / length;
    // Fractions refer to this cut length: with the default infinite distance the ray is 10000
    // long, and a hit at 0.02 lies 200 away.
    const float distance = std::min(maxDistance, kMaxRay);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    RayCollector cb(from, to, layerMask, triggers, nearestOnly);
    w->world.rayTest(from, to, cb);
    std::vector<RaycastHit> out;
    for (const auto& h : cb.hits) {
        RaycastHit hit;
        hit.distance = h.fraction * distance;
        hit.point = origin + dir * hit.distance;
        hit.normal = h.normal;
        hit.collider = h.collider;
        hit.rigidbody = h.collider->state().rigidbody;
        hit.transform = hit.rigidbody ? hit.rigidbody->transform() : h.collider->transform();
        // The shape was built from scaled vertices, while TextureCoordAt wants the unscaled object
        // frame; InverseTransformPoint takes the scale out again.
        if (auto* mesh = dynamic_cast<MeshCollider*>(h.collider); mesh && h.triangle >= 0)
            if (auto uv =
                    mesh->TextureCoordAt(h.triangle, mesh->transform()->InverseTransformPoint(hit.point)))
                hit.textureCoord = *uv;
        out.push_back(hit);
    }
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

// Gathers the colliders that touch the probe. Bullet reports several points per pair and a
// compound reports through its parts, hence the search for duplicates.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query;
    int layerMask;
    QueryTriggerInteraction triggers;
    bool firstOnly;
    std::vector<Collider*> found;

    OverlapCollector(const btCollisionObject* q, int mask, QueryTriggerInteraction t, bool first)
        : query(q), layerMask(mask), triggers(t), firstOnly(first) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // With one collider found the answer is known, so the remaining objects are refused.
        if (firstOnly && !found.empty()) return false;
        return MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;  // close, not touching
        // Bullet may pass the probe as either side.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
        Collider* c = LinkOf(other->getCollisionObject())->ColliderAt(other->m_index);
        if (c && Accepts(*c, layerMask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

std::vector<Collider*> Overlap(btConvexShape& shape, const btTransform& pose, int layerMask,
                               QueryTriggerInteraction triggers, bool firstOnly) {
    PhysicsWorld::Impl* w = PreparedWorld();
    if (!w || !Finite(FromBt(pose.getOrigin()))) return {};
    // The probe is not added to the world; contactTest needs only its shape and pose.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector cb(&probe, layerMask, triggers, firstOnly);
    w->world.contactTest(&probe, cb);
    return cb.found;
}

std::vector<Collider*> OverlapCapsule(const Vector3& p0, const Vector3& p1, float radius, int layerMask,
                                      QueryTriggerInteraction triggers, bool firstOnly) {
    if (!(radius > 0)) return {};
    const Vector3 axis = p1 - p0;
    const float length = glm::length(axis);
    // Bullet's height is the distance between the end centres, without the caps, so p0 == p1 gives
    // height 0, a sphere. The sphere queries rely on this.
    btCapsuleShape capsule(radius, length);
    // Bullet's capsule lies along y.
    const Quaternion turn = length > 1e-6f ? glm::rotation(Vec3::up, axis / length) : kIdentity;
    return Overlap(capsule, ToBt((p0 + p1) * 0.5f, turn), layerMask, triggers, firstOnly);
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask, QueryTriggerInteraction triggers) {
    // In nearest mode the collector holds at most one hit.
    auto hits = CastRay(origin, direction, maxDistance, layerMask, triggers, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return CastRay(origin, direction, maxDistance, layerMask, triggers, false);
}

bool Physics::CheckCapsule(const Vector3& p0, const Vector3& p1, float radius, int layerMask,
                           QueryTriggerInteraction triggers) {
    return !OverlapCapsule(p0, p1, radius, layerMask, triggers, true).empty();
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    return OverlapCapsule(center, center, radius, layerMask, triggers, true).size() > 0;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return OverlapCapsule(center, center, radius, layerMask, triggers, false);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    // Rejects zero, negative and NaN extents alike.
    if (!(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0)) return {};
    btBoxShape box(ToBt(halfExtents));
    return Overlap(box, ToBt(center, orientation), layerMask, triggers, false);
}

}  // namespace tv
