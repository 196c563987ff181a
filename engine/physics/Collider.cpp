/*
 * Ties a collider component to the physics world and holds what all shapes share. Enabling
 * attaches it and disabling detaches it; in between, setters store a value and call ShapeChanged,
 * which asks the world to reshape it. Bullet-side data lives in a separate ColliderState, which
 * bounds reads. Subclasses supply the geometry, and AppendTransformed places it in the world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace tv {
namespace {
// Starts at 1, so no collider is given id 0, and ids of destroyed colliders are not handed out
// again.
unsigned long long nextColliderId = 1;
}

// Defined here because the header only forward-declares btCollisionShape, and unique_ptr needs the
// complete type to delete it.
Collider::Shape::Shape() = default;
Collider::Shape::Shape(Shape&&) noexcept = default;
Collider::Shape::~Shape() = default;

Collider::Collider() : state_(std::make_unique<ColliderState>()) { state_->id = nextColliderId++; }
Collider::~Collider() = default;

void Collider::OnEnable() { PhysicsWorld::Get().Attach(*this); }

void Collider::OnDisable() {
    // Find, unlike Get in OnEnable, does not bring a world into being just to leave it.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Detach(*this);
}

void Collider::ShapeChanged() {
    // While detached there is nothing to rebuild, so setters are free to run before the first
    // enable.
    if (!state_->attached) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Reshape(*this);
}

bool Collider::Finite(const Vector3& v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    Log::Error("Collider on '{}': the {} is not a number; keeping the old one", name(), what);
    return false;
}

bool Collider::Size(float v, const char* what) const {
    // Zero is accepted. NaN fails the comparison, infinity the second test.
    if (v >= 0 && std::isfinite(v)) return true;
    Log::Error("Collider on '{}': the {} {} is not a size; keeping the old one", name(), what, v);
    return false;
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetFriction(float f) {
    friction_ = f < 0 ? 0 : f;
    ShapeChanged();
}

void Collider::SetBounciness(float b) {
    bounciness_ = b < 0 ? 0 : (b > 1 ? 1 : b);
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return OwningBody(*gameObject()); }

int Collider::layer() const { return gameObject()->layer; }

Bounds Collider::bounds() const {
    const ColliderState& s = *state_;
    btVector3 lo, hi;
    // Either the collider has a Bullet object of its own, or it is one child of its body's
    // compound shape, where the body's and the child's transforms must be combined.
    if (s.object) {
        s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
    } else if (s.childIndex >= 0 && s.rigidbody && s.rigidbody->state().body) {
        const auto& bs = s.rigidbody->state();
        const btTransform t = bs.body->getWorldTransform() * bs.compound->getChildTransform(s.childIndex);
        s.shape->getAabb(t, lo, hi);
    } else {
        return {};
    }
    // Bounds takes centre and half extents: lo 0 and hi 2 give 1 and 1.
    return {FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

void Collider::CollectStaticTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) {
    for (Collider* c : GameObject::FindObjectsOfType<Collider>()) {
        // A self-moving character would otherwise leave its own outline in the static geometry.
        if (!c->isActiveAndEnabled() || c->isTrigger() || c->MovesItself()) continue;
        if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic()) continue;
        c->AppendTriangles(vertices, indices);
    }
}

void Collider::AppendTransformed(const std::vector<Vector3>& local, const std::vector<int>& tris,
                                 std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    // Taken before the new vertices go in, so that local indices shift past the existing ones:
    // with 8 already there, index 3 becomes 11.
    const int base = static_cast<int>(vertices.size());
    const Transform& t = *transform();
    for (const Vector3& p : local) vertices.push_back(t.TransformPoint(p));
    for (int i : tris) indices.push_back(base + i);
}

}  // namespace tv
