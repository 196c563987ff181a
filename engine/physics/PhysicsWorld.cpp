/*
 * Keeps a Bullet world in step with colliders and rigid bodies, simulates it and tells components
 * about touches. Attaching and reshaping only queue work; SyncStructure places colliders first and
 * then rebuilds bodies, which gather the placed parts. SyncPoses moves whatever has a changed
 * transform version, and WriteBack stores simulated poses with their new versions, so they are not
 * taken for outside moves. FixedStep runs these around the simulation and sends callbacks last,
 * while queries use Prepare. The PhysicsLink in an object's user pointer leads from Bullet back to
 * the colliders.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

namespace tv {
namespace {

// A new contact counts once its points come this close; it lasts while Bullet keeps any point,
// so that a body resting on another does not meet it again every few steps.
constexpr float kTouchDistance = 0.005f;

// Replaces Bullet's default, which multiplies: 0.6 against 0.2 gives 0.4 here, not 0.12.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Bullet's damping keeps (1 - d)^dt of the velocity; drag keeps 1 - drag·dt of it per step.
float DragToDamping(float drag, float dt) {
    // dt must be above zero. For drag 2 and dt 0.02, keep is 0.96 and the damping 1 - 0.96^50,
    // about 0.87; Bullet's (1 - 0.87)^0.02 then gives 0.96 again. The clamp keeps a large drag
    // from reversing the motion.
    const float keep = std::clamp(1.f - drag * dt, 0.f, 1.f);
    return 1.f - std::pow(keep, 1.f / dt);
}

btTransform LocalPose(const ColliderState& s) { return ToBt(s.offset, s.rotation); }

void SetMaterial(btCollisionObject& o, const Collider& c) {
    o.setFriction(c.friction());
    o.setRestitution(c.bounciness());
}

// The objects that hear about a collider's contacts: its own, and its body's when that differs.
std::vector<GameObject*> Receivers(const Collider& c) {
    std::vector<GameObject*> out{c.gameObject()};
    if (Rigidbody* rb = c.state().rigidbody; rb && rb->gameObject() != c.gameObject())
        out.push_back(rb->gameObject());
    return out;
}

template <class F>
void Notify(const std::vector<GameObject*>& objects, F&& fn) {
    // The components are collected before the first call because callbacks may add or remove some.
    // Each Ref is checked again just before its turn, so a component that was destroyed or
    // disabled meanwhile is passed over.
    std::vector<Ref<Component>> comps;
    for (GameObject* g : objects)
        if (g->activeInHierarchy())
            for (auto& c : g->components()) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) fn(*c);
}

Vector3 StepStartVelocity(const Collider& c) {
    Rigidbody* rb = c.state().rigidbody;
    return rb ? rb->state().stepStartVelocity : Vector3(0);
}

// Describes `other` as the receiver meets it; the caller passes normals, velocity and impulse
// already signed for that receiver.
Collision Seen(const Collider& other, const std::vector<ContactPoint>& points, const Vector3& relVel,
               const Vector3& impulse) {
    Collision col;
    col.collider = const_cast<Collider*>(&other);
    col.rigidbody = other.state().rigidbody;
    col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other.gameObject();
    col.transform = col.gameObject->transform();
    col.contacts = points;
    col.relativeVelocity = relVel;
    col.impulse = impulse;
    return col;
}

void ClearCompound(RigidbodyState& bs) {
    // Only the child index is cleared. The collider keeps its rigidbody and shape, by which
    // RebuildBody finds it again.
    for (Collider* c : bs.colliders)
        if (c) c->state().childIndex = -1;
    bs.colliders.clear();
    if (bs.compound)
        while (bs.compound->getNumChildShapes() > 0)
            bs.compound->removeChildShapeByIndex(bs.compound->getNumChildShapes() - 1);
}

// This is the volume of the bounding box, so a sphere of radius 1 counts as 8. It serves to share
// out mass and to weight the centre of mass, where only the ratios between parts matter.
float ShapeVolume(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 d = hi - lo;
    return std::max(0.f, d.x()) * std::max(0.f, d.y()) * std::max(0.f, d.z());
}

// The inertia of the compound's children sharing the mass by volume, about the body origin (the
// centre of mass); Bullet takes the diagonal in the body's axes.
btVector3 BodyInertia(const btCompoundShape& compound, float mass, float volume) {
    if (compound.getNumChildShapes() == 0 || !(volume > 0))
        return btVector3(1, 1, 1) * 0.1f * mass;  // a ball
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& shape = *compound.getChildShape(i);
        const btTransform& t = compound.getChildTransform(i);
        const float m = mass * ShapeVolume(shape) / volume;
        btVector3 local;
        shape.calculateLocalInertia(m, local);
        const btMatrix3x3& r = t.getBasis();
        // Turns the child's own inertia, which is diagonal in its axes, into the body's axes.
        btMatrix3x3 own = r.scaled(local) * r.transpose();
        // The offset adds to the axes it is perpendicular to: a part of mass 2 at d = (3,0,0) adds
        // 18 to yy and zz and nothing to xx.
        const btVector3 d = t.getOrigin();
        // Parallel axes: m (|d|² I - d dᵀ).
        for (int a = 0; a < 3; ++a)
            for (int c = 0; c < 3; ++c) own[a][c] += m * ((a == c ? d.length2() : 0) - d[a] * d[c]);
        tensor = tensor + own;
    }
    return {tensor[0][0], tensor[1][1], tensor[2][2]};
}

// Removes without shifting the list: the last item fills the gap and learns its new index. Taking
// A from [A, B, C] leaves [C, B], with C at index 0 and A at -1. An index that does not match the
// item changes nothing.
template <class T>
void SwapRemove(std::vector<T*>& list, T* item, int& index) {
    if (index < 0 || index >= static_cast<int>(list.size()) || list[index] != item) return;
    list[index] = list.back();
    list.pop_back();
    if (index < static_cast<int>(list.size())) list[index]->state().listIndex = index;
    index = -1;
}

}  // namespace

// ---------------------------------------------------------------- links and state

Collider* PhysicsLink::ColliderAt(int child) const {
    if (collider) return collider;
    if (!rigidbody) return nullptr;
    const auto& list = rigidbody->state().colliders;
    if (list.size() == 1) return list[0];  // a body of one collider may use its shape directly
    return child >= 0 && child < static_cast<int>(list.size()) ? list[child] : nullptr;
}

// Defined here because the header only forward-declares the Bullet types, and their unique_ptr
// members need the full types to delete them.
ColliderState::ColliderState() = default;
ColliderState::~ColliderState() = default;
RigidbodyState::RigidbodyState() = default;
RigidbodyState::~RigidbodyState() = default;

bool LinksMeet(const PhysicsLink& a, const PhysicsLink& b) {
    // Colliders of one body never meet each other. A trigger pair needs one side that is not
    // static; a solid pair needs a simulated body, so a kinematic body against a static wall gives
    // no pair.
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
    if (a.trigger || b.trigger) return a.kind != LinkKind::Static || b.kind != LinkKind::Static;
    return a.kind == LinkKind::Dynamic || b.kind == LinkKind::Dynamic;
}

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                             btBroadphaseProxy* p1) const {
    auto* a = static_cast<const PhysicsLink*>(
        static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* b = static_cast<const PhysicsLink*>(
        static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    // An object without a link falls back to Bullet's own groups and masks.
    if (!a || !b)
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    return LinksMeet(*a, *b);
}

Rigidbody* OwningBody(const GameObject& g) {
    // The search starts at the object itself and takes the nearest attached body. Detached ones
    // are passed over, so a collider falls to the next body further out.
    for (const Transform* t = g.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->state().attached) return rb;
    return nullptr;
}

// Scale is left out because a Bullet transform is rigid; CreateShape receives it instead.
btTransform ObjectPose(const GameObject& g) {
    return ToBt(g.transform()->position(), g.transform()->rotation());
}

bool FinitePose(const GameObject& g) {
    const Vector3 p = g.transform()->position();
    const Quaternion r = g.transform()->rotation();
    // A NaN or infinity in any component survives the sum, so one test covers them all.
    return std::isfinite(p.x + p.y + p.z) && std::isfinite(r.x + r.y + r.z + r.w);
}

bool UsablePose(const GameObject& g) {
    if (FinitePose(g)) return true;
    Log::Error("Physics: the pose of '{}' is not a number; its colliders stay where they were", g.name);
    return false;
}

// ---------------------------------------------------------------- world

PhysicsWorld::Impl::Impl() {
    // These two callbacks are Bullet globals, not settings of this world.
    gCalculateCombinedFrictionCallback = AverageFriction;
    gCalculateCombinedRestitutionCallback = AverageRestitution;
    world.setGravity(ToBt(gravity));
    // Static objects keep their boxes; moved ones are updated one by one.
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
    // Going from the end keeps the indices still to be visited valid.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
        world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    // With the flag cleared, a later Detach returns at once.
    for (Collider* c : colliders) c->state().attached = false;
    for (Rigidbody* rb : bodies) rb->state().attached = false;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    // Creates the world on first use, which needs a current engine.
    if (PhysicsWorld* w = Find()) return *w;
    return *Engine::Current()->AddSystem(std::make_unique<PhysicsWorld>());
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    // Bodies ignore the world's gravity (see RebuildBody), so each gets its own value here. They
    // are woken because a sleeping body would not respond.
    for (Rigidbody* rb : impl_->bodies)
        if (auto& b = rb->state().body) {
            b->setGravity(rb->useGravity() ? ToBt(g) : btVector3(0, 0, 0));
            b->activate(true);
        }
}

void PhysicsWorld::Prepare() {
    impl_->SyncStructure();
    // `false` lets repeated queries at the same frame and fixed time skip the pose pass.
    impl_->SyncPoses(false);
    impl_->SyncStructure();  // colliders that moved under a body join it now
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    m.SyncStructure();
    m.SyncPoses(true);
    m.SyncStructure();
    for (Rigidbody* rb : m.bodies) {
        auto& bs = rb->state();
        if (!bs.body) continue;
        // Taken before the solver changes it, so that collision callbacks can report the speed of
        // the impact.
        bs.stepStartVelocity = FromBt(bs.body->getLinearVelocity());
        if (!rb->isKinematic())
            bs.body->setDamping(DragToDamping(rb->drag(), dt), DragToDamping(rb->angularDrag(), dt));
    }
    // Zero substeps make Bullet advance once by exactly dt, without its own clock or
    // interpolation.
    m.world.stepSimulation(dt, 0, dt);
    m.WriteBack();
    m.poseFrame = -1;  // objects that follow the bodies are placed again before the next query
    // Last, because callbacks may move, disable or destroy anything; by now the transforms hold
    // the new poses.
    m.Dispatch();
}

// Has to run before the scene's colliders detach, since Detach sends exits for the trigger pairs
// still stored.
void PhysicsWorld::SceneUnloading(Scene& scene) {
    // The scene's objects leave together: no exit callbacks among the departing.
    auto inScene = [&](const auto& entry) {
        return entry.second.a->gameObject()->scene() == &scene ||
               entry.second.b->gameObject()->scene() == &scene;
    };
    std::erase_if(impl_->triggerPairs, inScene);
    std::erase_if(impl_->contactPairs, inScene);
}

void PhysicsWorld::Attach(Collider& c) {
    auto& s = c.state();
    if (s.attached) return;
    s.attached = true;
    s.listIndex = static_cast<int>(impl_->colliders.size());
    impl_->colliders.push_back(&c);
    // Nothing enters Bullet yet; the next SyncStructure builds the object.
    impl_->MarkDirty(c);
}

void PhysicsWorld::Detach(Collider& c) {
    auto& s = c.state();
    if (!s.attached) return;
    impl_->Unplace(c);
    SwapRemove(impl_->colliders, &c, s.listIndex);
    // The queue holds plain pointers, so a collider that goes must not stay in it.
    if (s.dirty) std::erase(impl_->dirtyColliders, &c);
    s.dirty = false;
    s.attached = false;
    // Runs user code, so it comes after the collider is fully out of the lists and marked
    // detached.
    impl_->EndPairs(c);
}

void PhysicsWorld::Reshape(Collider& c) {
    if (c.state().attached) impl_->MarkDirty(c);
}

void PhysicsWorld::Attach(Rigidbody& rb) {
    auto& bs = rb.state();
    if (bs.attached) return;
    bs.attached = true;
    bs.listIndex = static_cast<int>(impl_->bodies.size());
    impl_->bodies.push_back(&rb);
    impl_->MarkDirty(rb);
    // Colliders below it that were static or part of an outer body now belong to it.
    for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>())
        if (c->state().attached) impl_->MarkDirty(*c);
}

void PhysicsWorld::Detach(Rigidbody& rb) {
    auto& bs = rb.state();
    if (!bs.attached) return;
    // Saved for the next attach, when RebuildBody gives these velocities to the new body.
    if (bs.body && !rb.isKinematic()) {
        bs.velocity = FromBt(bs.body->getLinearVelocity());
        bs.angularVelocity = FromBt(bs.body->getAngularVelocity());
    }
    impl_->RemoveBody(rb);
    // Done before the loop below: with the child indices at -1, Unplace does not queue this body
    // for another rebuild.
    ClearCompound(bs);
    // Covers the former parts as well as colliders with objects of their own that followed the
    // body. Their links point at it, so they are cleared now and find their new owner at the next
    // sync.
    for (Collider* c : impl_->colliders)
        if (c->state().rigidbody == &rb) {
            impl_->Unplace(*c);
            impl_->MarkDirty(*c);
        }
    SwapRemove(impl_->bodies, &rb, bs.listIndex);
    if (bs.dirty) std::erase(impl_->dirtyBodies, &rb);
    bs.dirty = false;
    bs.attached = false;
    // The body goes before the compound, which it may still use as its shape.
    bs.body.reset();
    bs.compound.reset();
}

void PhysicsWorld::Rebuild(Rigidbody& rb) {
    if (rb.state().attached) impl_->MarkDirty(rb);
}

// ---------------------------------------------------------------- structure

void PhysicsWorld::Impl::MarkDirty(Collider& c) {
    // The flag keeps a collider from being queued twice.
    if (c.state().dirty) return;
    c.state().dirty = true;
    dirtyColliders.push_back(&c);
}

void PhysicsWorld::Impl::MarkDirty(Rigidbody& rb) {
    if (rb.state().dirty) return;
    rb.state().dirty = true;
    dirtyBodies.push_back(&rb);
}

void PhysicsWorld::Impl::SyncStructure() {
    // Colliders go first because placing one can queue its body. The lists are swapped out since
    // Place and RebuildBody may queue more while they run, and the loop goes on until both stay
    // empty.
    while (!dirtyColliders.empty() || !dirtyBodies.empty()) {
        std::vector<Collider*> cs;
        cs.swap(dirtyColliders);
        for (Collider* c : cs)
            if (c->state().dirty) Place(*c);
        std::vector<Rigidbody*> bs;
        bs.swap(dirtyBodies);
        for (Rigidbody* rb : bs)
            if (rb->state().dirty) RebuildBody(*rb);
    }
}

void PhysicsWorld::Impl::Unplace(Collider& c) {
    auto& s = c.state();
    if (s.object) {
        // Woken while the object still has its shape and pose, which mark out the area to search.
        if (s.link.kind == LinkKind::Static) WakeAround(*s.object);
        world.removeCollisionObject(s.object.get());
        s.object.reset();
    } else if (s.childIndex >= 0 && s.rigidbody) {
        // Child indices of the compound change: take the body out until it is rebuilt.
        RemoveBody(*s.rigidbody);
        ClearCompound(s.rigidbody->state());
        MarkDirty(*s.rigidbody);
    }
    // The shape may go only now that neither the object nor the compound refers to it.
    s.shape.reset();
    s.rigidbody = nullptr;
    s.childIndex = -1;
    s.link = {};
    s.syncedVersion = ~0u;
}

// Starts over from nothing and ends in one of three states: no shape, a part waiting for its
// body's rebuild, or an object of its own in the world.
void PhysicsWorld::Impl::Place(Collider& c) {
    Unplace(c);
    auto& s = c.state();
    // Cleared before the body is rebuilt, because RebuildBody skips parts that are still dirty.
    s.dirty = false;
    GameObject& g = *c.gameObject();
    const Vector3 scale = g.transform()->lossyScale();
    Collider::Shape shape = c.CreateShape(scale);
    // Later syncs compare the current scale with this one to see when the shape must be made
    // again.
    s.shapeScale = scale;
    if (!shape.shape) return;  // nothing to collide with (an empty mesh)
    s.shape = std::move(shape.shape);
    s.offset = shape.offset;
    s.rotation = shape.rotation;
    Rigidbody* rb = OwningBody(g);
    s.rigidbody = rb;
    s.link.rigidbody = rb;
    s.link.trigger = c.isTrigger();
    // Triggers, and colliders such as meshes that do not join, keep their own object even under a
    // body and follow it as Moving.
    if (rb && !c.isTrigger() && c.JoinsBodyShape()) {
        MarkDirty(*rb);  // joins the body's compound when it is rebuilt
        return;
    }
    s.link.collider = &c;
    s.link.kind = rb || c.MovesItself() ? LinkKind::Moving : LinkKind::Static;
    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setUserPointer(&s.link);
    // A moving collider is kinematic to Bullet: it is placed from its transform and the solver
    // does not push it.
    int flags = s.link.kind == LinkKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    SetMaterial(o, c);
    // Static objects sleep so that sleeping bodies on them are not tested again; they wake the
    // bodies around them when they change.
    o.forceActivationState(s.link.kind == LinkKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    o.setWorldTransform((UsablePose(g) ? ObjectPose(g) : btTransform::getIdentity()) * LocalPose(s));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    // The masks let everything through, so the pair filter and its LinksMeet rule decide alone.
    world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Sleeping bodies would not notice a static collider that appears, moves or goes.
    if (s.link.kind == LinkKind::Static) WakeAround(o);
    s.syncedVersion = g.transform()->version();
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
    auto& b = rb.state().body;
    // A body has a broadphase handle only while it is in the world, so calling this twice does no
    // harm.
    if (b && b->getBroadphaseHandle()) world.removeRigidBody(b.get());
}

// Builds the compound, mass and flags anew from the placed parts but keeps the btRigidBody itself,
// whose address others may hold. The body is out of the world meanwhile and is added back at the
// end.
void PhysicsWorld::Impl::RebuildBody(Rigidbody& rb) {
    auto& bs = rb.state();
    bs.dirty = false;
    RemoveBody(rb);
    ClearCompound(bs);
    if (!bs.compound) bs.compound = std::make_unique<btCompoundShape>();
    GameObject& g = *rb.gameObject();
    const btTransform bodyPose = UsablePose(g) ? ObjectPose(g) : btTransform::getIdentity();
    const btTransform inverseBody = bodyPose.inverse();

    struct Part {
        Collider* collider;
        btTransform pose;  // in the object's frame
        float volume;
    };
    std::vector<Part> parts;
    float volume = 0;
    Vector3 weighted(0);
    for (Collider* c : g.GetComponentsInChildren<Collider>()) {
        auto& s = c->state();
        // Takes only parts that Place left for this body. A dirty one is skipped because placing
        // it will queue this body again.
        if (!s.attached || s.dirty || s.rigidbody != &rb || s.object || !s.shape) continue;
        if (!FinitePose(*c->gameObject())) continue;  // left out until its pose is a number
        const btTransform pose = inverseBody * ObjectPose(*c->gameObject()) * LocalPose(s);
        const float v = ShapeVolume(*s.shape);
        parts.push_back({c, pose, v});
        volume += v;
        weighted += FromBt(pose.getOrigin()) * v;
    }
    // The parts' origins are averaged by volume: volume 1 at x = 0 and volume 3 at x = 4 give 12 /
    // 4 = 3.
    if (rb.autoCenterOfMass_)
        bs.comOffset = volume > 0 ? weighted / volume : Vector3(0);
    else
        bs.comOffset = rb.centerOfMass_;
    for (auto& p : parts) {
        btTransform child = p.pose;
        // Bullet takes the body's origin as its centre of mass, so the parts shift the other way:
        // in that example to x = -3 and x = 1.
        child.setOrigin(child.getOrigin() - ToBt(bs.comOffset));
        // `colliders` and the compound's children grow together and must stay in the same order,
        // since ColliderAt turns a child index into a collider.
        p.collider->state().childIndex = static_cast<int>(bs.colliders.size());
        p.collider->state().syncedVersion = p.collider->transform()->version();
        bs.colliders.push_back(p.collider);
        bs.compound->addChildShape(child, p.collider->state().shape.get());
    }
    // A body of one convex collider in its middle uses that shape itself: Bullet sweeps only
    // convex bodies (continuous collision), and meets them faster.
    btCollisionShape* shape = bs.compound.get();
    if (parts.empty()) {
        // Bullet needs some shape even for a body without parts.
        shape = &empty;
    } else if (parts.size() == 1) {
        const btTransform& t = bs.compound->getChildTransform(0);
        btCollisionShape* only = bs.compound->getChildShape(0);
        if (only->isConvex() && t.getOrigin().length2() < 1e-12f &&
            (t.getRotation() - btQuaternion::getIdentity()).length2() < 1e-12f)
            shape = only;
    }

    const bool fresh = !bs.body;
    if (fresh) {
        // There is no motion state: WriteBack reads the pose straight from the body.
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, shape);
        bs.body = std::make_unique<btRigidBody>(info);
        bs.body->setSleepingThresholds(0.1f, 0.1f);
    }
    btRigidBody& b = *bs.body;
    b.setCollisionShape(shape);
    int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic()) {
        // Zero mass means infinite mass to Bullet, so collisions do not push a kinematic body.
        b.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setMassProps(rb.mass(), BodyInertia(*bs.compound, rb.mass(), volume));
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
    }
    // Comes after setMassProps, which changes the static flag according to the mass; the flags
    // read earlier replace its choice.
    b.setCollisionFlags(flags);
    // Without this flag addRigidBody would overwrite the body's gravity with the world's, and
    // useGravity() would have no effect.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(rb.useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    b.setAngularFactor(rb.freezeRotation() ? 0.f : 1.f);
    // A continuous body that moves more than half its thickness in a step is swept, so that it
    // does not pass through thin walls.
    float thickness = 0;
    if (rb.continuousCollision() && !parts.empty()) {
        btVector3 lo, hi;
        bs.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        thickness = size[size.minAxis()];
    }
    // A thickness of 0.4 gives a threshold of 0.2 and a swept sphere of radius 0.16. A thickness
    // of 0 gives threshold 0, which turns sweeping off.
    b.setCcdMotionThreshold(thickness * 0.5f);
    b.setCcdSweptSphereRadius(thickness * 0.4f);
    // A Bullet object has one friction and one restitution, so the first part's values stand for
    // the whole body.
    if (!parts.empty()) SetMaterial(b, *parts.front().collider);
    b.setCenterOfMassTransform(bodyPose * btTransform(btQuaternion::getIdentity(), ToBt(bs.comOffset)));
    if (rb.isKinematic()) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    } else if (fresh) {
        // Only a newly made body takes the stored velocities; a simulated one that is rebuilt
        // keeps its current motion.
        b.setLinearVelocity(ToBt(bs.velocity));
        b.setAngularVelocity(ToBt(bs.angularVelocity));
    }
    // The collider stays null even when the body uses a lone shape directly, so lookups go through
    // the body's collider list.
    bs.link = {nullptr, &rb, rb.isKinematic() ? LinkKind::Kinematic : LinkKind::Dynamic, false};
    b.setUserPointer(&bs.link);
    world.addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    bs.syncedVersion = g.transform()->version();
}

// ---------------------------------------------------------------- poses

void PhysicsWorld::Impl::PoseObject(Collider& c) {
    auto& s = c.state();
    btCollisionObject& o = *s.object;
    // Noted before the pose is checked, so a bad pose is logged once per change of the transform,
    // not at each sync.
    s.syncedVersion = c.transform()->version();
    if (!UsablePose(*c.gameObject())) return;
    // Woken at the old place and again at the new one: bodies that rested on it lose their
    // support, and others may now be touched.
    if (s.link.kind == LinkKind::Static) WakeAround(o);
    o.setWorldTransform(ObjectPose(*c.gameObject()) * LocalPose(s));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    // Needed after each move by hand, because the world does not refresh all boxes by itself.
    world.updateSingleAabb(&o);
    if (s.link.kind == LinkKind::Static) WakeAround(o);
}

void PhysicsWorld::Impl::WakeAround(const btCollisionObject& o) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            // upcast gives null for objects that are not rigid bodies, such as lone colliders.
            if (auto* b = btRigidBody::upcast(static_cast<btCollisionObject*>(p->m_clientObject));
                b && !b->isStaticOrKinematicObject())
                b->activate(true);
            return true;
        }
    } waker;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    // The margin takes in bodies that rest with a small gap to the object.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(lo - margin, hi + margin, waker);
}

void PhysicsWorld::Impl::PoseBody(Rigidbody& rb) {
    auto& bs = rb.state();
    if (!bs.body) return;
    Transform& t = *rb.transform();
    // A requested move goes through the transform first, which also carries the children along;
    // the code below then handles it like any other change.
    if (bs.hasMovePosition || bs.hasMoveRotation) {
        t.SetPositionAndRotation(bs.hasMovePosition ? bs.movePosition : t.position(),
                                 bs.hasMoveRotation ? bs.moveRotation : t.rotation());
        bs.hasMovePosition = bs.hasMoveRotation = false;
    }
    // A teleport goes on even with an unchanged version, since the body must still be put to rest.
    if (t.version() == bs.syncedVersion && !bs.teleport) return;
    bs.syncedVersion = t.version();
    if (!UsablePose(*rb.gameObject())) {
        bs.teleport = false;
        return;
    }
    btRigidBody& b = *bs.body;
    const btTransform pose =
        ObjectPose(*rb.gameObject()) * btTransform(btQuaternion::getIdentity(), ToBt(bs.comOffset));
    if (rb.isKinematic() && !bs.teleport) {
        // Bullet derives the kinematic body's velocity from its last pose, so it pushes.
        b.setWorldTransform(pose);
    } else {
        b.setCenterOfMassTransform(pose);
        // For a kinematic body, setCenterOfMassTransform leaves this pose at the old place, and
        // Bullet would read the difference as velocity. Making both equal lets a teleport happen
        // without a push.
        b.setInterpolationWorldTransform(pose);
        if (bs.teleport) {
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.clearForces();
        }
        b.activate(true);
    }
    world.updateSingleAabb(&b);
    bs.teleport = false;
}

void PhysicsWorld::Impl::SyncPoses(bool always) {
    const long long frame = Time::frameCount;
    const double fixed = Time::fixedTime;
    // FixedStep sets poseFrame to -1, so the first query after a step runs the pass again.
    if (!always && frame == poseFrame && fixed == poseFixedTime) return;
    poseFrame = frame;
    poseFixedTime = fixed;
    for (Rigidbody* rb : bodies) {
        // The body goes first because a requested move changes the transforms that PoseParts and
        // the collider loop read.
        PoseBody(*rb);
        PoseParts(*rb);
    }
    for (Collider* c : colliders) {
        auto& s = c->state();
        // Parts of a compound have no object and were handled by PoseParts.
        if (!s.object || c->transform()->version() == s.syncedVersion) continue;
        // A new scale needs a new shape; a new parent may put the collider under a body.
        if (c->transform()->lossyScale() != s.shapeScale || OwningBody(*c->gameObject()) != s.rigidbody)
            Place(*c);
        else
            PoseObject(*c);
    }
}

void PhysicsWorld::Impl::PoseParts(Rigidbody& rb) {
    auto& bs = rb.state();
    if (!bs.body || !FinitePose(*rb.gameObject())) return;
    const btTransform inverseBody = ObjectPose(*rb.gameObject()).inverse();
    bool moved = false;
    for (Collider* c : bs.colliders) {
        if (!c) continue;
        auto& s = c->state();
        const Transform& t = *c->transform();
        if (t.version() == s.syncedVersion) continue;
        s.syncedVersion = t.version();
        if (!FinitePose(*c->gameObject())) continue;
        if (t.lossyScale() != s.shapeScale || OwningBody(*c->gameObject()) != &rb) {
            // Only queued here; Prepare and FixedStep call SyncStructure again after the poses.
            MarkDirty(*c);
            continue;
        }
        btTransform part = inverseBody * ObjectPose(*c->gameObject()) * LocalPose(s);
        part.setOrigin(part.getOrigin() - ToBt(bs.comOffset));
        // A new version does not prove a move against the body: a part carried along comes out at
        // the same relative pose, apart from rounding. The limit is a squared length, so shifts
        // below 0.00001 are ignored.
        const btTransform& was = bs.compound->getChildTransform(s.childIndex);
        if ((part.getOrigin() - was.getOrigin()).length2() < 1e-10f &&
            (part.getRotation() - was.getRotation()).length2() < 1e-10f)
            continue;
        // `false` puts off the compound's bounds, which are worked out once after the loop.
        bs.compound->updateChildTransform(s.childIndex, part, false);
        moved = true;
    }
    if (!moved) return;
    if (bs.body->getCollisionShape() != bs.compound.get()) {
        MarkDirty(rb);  // the one part is off-centre now: the body needs its compound
        return;
    }
    bs.compound->recalculateLocalAabb();
    world.updateSingleAabb(bs.body.get());
    bs.body->activate(true);
}

void PhysicsWorld::Impl::WriteBack() {
    for (Rigidbody* rb : bodies) {
        auto& bs = rb->state();
        // Kinematic bodies are led by their transforms, and a sleeping body has not moved.
        if (!bs.body || rb->isKinematic() || !bs.body->isActive()) continue;
        const btTransform& w = bs.body->getWorldTransform();
        const Quaternion r = FromBt(w.getRotation());
        Transform& t = *rb->transform();
        // Undoes the centre-of-mass shift. With the body at (3,0,0) and comOffset (1,0,0), the
        // object is at (2,0,0); turned 90 degrees about z, the offset becomes (0,1,0) and the
        // object is at (3,-1,0).
        t.SetPositionAndRotation(FromBt(w.getOrigin()) - r * bs.comOffset, r);
        bs.syncedVersion = t.version();
        // The parts moved with the body, not against it.
        for (Collider* c : bs.colliders)
            if (c) c->state().syncedVersion = c->transform()->version();
    }
}

// ---------------------------------------------------------------- callbacks

void PhysicsWorld::Impl::EndPairs(Collider& c) {
    // Pairs are erased before any callback runs, since a callback may come back here and change
    // the map. Only the other side hears the exit, and contact pairs end without a callback.
    std::vector<Ref<Collider>> others;
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (it->second.a == &c || it->second.b == &c) {
            others.emplace_back(it->second.a == &c ? it->second.b : it->second.a);
            it = triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(contactPairs, [&](const auto& e) { return e.second.a == &c || e.second.b == &c; });
    for (auto& ref : others)
        if (Collider* other = ref.get(); other && other->state().attached)
            Notify(Receivers(*other), [&](Component& k) { k.OnTriggerExit(c); });
}

// Works in three stages: collects this step's touching pairs from Bullet's manifolds, compares
// them with the stored pairs to make events, then delivers the events. The maps are ordered by
// collider ids, so the order does not depend on Bullet's.
void PhysicsWorld::Impl::Dispatch() {
    struct Touch {
        TriggerPair pair;
        float nearest = 1e9f;
        std::vector<ContactPoint> points;  // normals from b towards a
        Vector3 impulse{0};                // on a
    };
    std::map<PairKey, Touch> triggersNow, contactsNow;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        auto* la = static_cast<const PhysicsLink*>(m->getBody0()->getUserPointer());
        auto* lb = static_cast<const PhysicsLink*>(m->getBody1()->getUserPointer());
        if (!la || !lb) continue;
        const bool trigger = la->trigger || lb->trigger;
        // Pairs are made per point, not per manifold, because one manifold of a compound can hold
        // points of several colliders.
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider* ca = la->ColliderAt(p.m_index0);
            Collider* cb = lb->ColliderAt(p.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // The lower id comes first, so a pair has one key whichever way Bullet reports it. Ids
            // 7 and 3 are swapped to {3, 7}, and the normal is reversed to match.
            const bool flip = ca->state().id > cb->state().id;
            Collider* first = flip ? cb : ca;
            Collider* second = flip ? ca : cb;
            Touch& t = (trigger ? triggersNow : contactsNow)[{first->state().id, second->state().id}];
            t.pair = {first, second};
            t.nearest = std::min(t.nearest, p.getDistance());
            if (trigger) continue;
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 n = FromBt(p.m_normalWorldOnB) * (flip ? -1.f : 1.f);
            // The point is taken on the second collider's surface in both cases.
            t.points.push_back({FromBt(flip ? p.getPositionWorldOnA() : p.getPositionWorldOnB()), n});
            // Bullet's applied impulse acts along the normal, so friction is not part of the sum.
            t.impulse += n * p.getAppliedImpulse();
        }
    }

    struct Event {
        Ref<Collider> a, b;
        enum Kind { Exit, Enter, Contact } kind;
        // Points into contactsNow, which outlives the events; set for Contact events only.
        const Touch* touch = nullptr;
    };
    std::vector<Event> events;
    for (auto& [key, pair] : triggerPairs)
        if (!triggersNow.contains(key)) events.push_back({pair.a, pair.b, Event::Exit});
    std::map<PairKey, TriggerPair> triggersKept, contactsKept;
    for (auto& [key, t] : triggersNow) {
        const bool was = triggerPairs.contains(key);
        // A new trigger pair needs real overlap, while a known one lasts as long as Bullet keeps a
        // point: a gap of 0.01 starts nothing but ends nothing either.
        if (!was && t.nearest > 0) continue;
        triggersKept[key] = t.pair;
        if (!was) events.push_back({t.pair.a, t.pair.b, Event::Enter});
    }
    for (auto& [key, t] : contactsNow) {
        const bool was = contactPairs.contains(key);
        // The same rule with a small allowance: a gap of 0.004 starts a contact, and one of 0.006
        // only continues it.
        if (!was && t.nearest > kTouchDistance) continue;
        contactsKept[key] = t.pair;
        if (!was) events.push_back({t.pair.a, t.pair.b, Event::Contact, &t});
    }
    // Stored before the callbacks, because a collider disabled in one of them ends its pairs
    // through EndPairs, which must find the new set.
    triggerPairs.swap(triggersKept);
    contactPairs.swap(contactsKept);

    // The enum's order puts exits before enters and enters before contacts; the stable sort keeps
    // the id order within each kind.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& x, const Event& y) { return x.kind < y.kind; });
    // A callback before this one may have disabled either side (its exit was sent then).
    auto live = [](const Event& e) { return e.a && e.b && e.a->state().attached && e.b->state().attached; };
    for (const Event& e : events) {
        if (!live(e)) continue;
        Collider& a = *e.a;
        Collider& b = *e.b;
        switch (e.kind) {
            case Event::Exit:
                Notify(Receivers(a), [&](Component& k) { k.OnTriggerExit(b); });
                // Checked again because the callbacks of `a` may have detached either side.
                if (live(e)) Notify(Receivers(b), [&](Component& k) { k.OnTriggerExit(a); });
                break;
            case Event::Enter:
                Notify(Receivers(a), [&](Component& k) { k.OnTriggerEnter(b); });
                if (live(e)) Notify(Receivers(b), [&](Component& k) { k.OnTriggerEnter(a); });
                break;
            case Event::Contact: {
                // Speed of `a` as seen from `b`: with 5 and 2 along one axis, `a` is told 3 and
                // `b` is told -3.
                const Vector3 relVel = StepStartVelocity(a) - StepStartVelocity(b);
                const Collision forA = Seen(b, e.touch->points, relVel, e.touch->impulse);
                // The points are stored for `a`, so `b` gets a copy with its normals turned round.
                std::vector<ContactPoint> flipped = e.touch->points;
                for (auto& p : flipped) p.normal = -p.normal;
                const Collision forB = Seen(a, flipped, -relVel, -e.touch->impulse);
                Notify(Receivers(a), [&](Component& k) { k.OnCollisionEnter(forA); });
                if (live(e)) Notify(Receivers(b), [&](Component& k) { k.OnCollisionEnter(forB); });
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- Bullet access

btDiscreteDynamicsWorld& BulletWorld() { return PhysicsWorld::Get().impl().world; }

btRigidBody* BulletBody(Rigidbody& rb) {
    if (!rb.state().attached) return nullptr;
    // A body attached a moment ago has no Bullet object until the structure is synced.
    PhysicsWorld::Get().impl().SyncStructure();
    return rb.state().body.get();
}

}  // namespace tv
