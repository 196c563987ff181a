/*
 * Gives scripts control of one simulated body. Settings such as mass, gravity use or centre of
 * mass are kept in fields and reach Bullet by asking the physics world for a rebuild. Velocities,
 * forces and sleep act on the Bullet body directly; while there is none, velocities are kept in
 * the shared state and forces are dropped. MovePosition and MoveRotation only record a target
 * there, while Teleport moves the transform at once. Vector arguments are checked for finite
 * values before they change anything.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsState.h"

#include <cmath>

namespace tv {
namespace {

// False, with an error in the log, for a vector that is not a number: Bullet would spread it.
bool Finite(const Rigidbody& rb, const Vector3& v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    Log::Error("Rigidbody on '{}': the {} is not a number; ignored", rb.name(), what);
    return false;
}

}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<RigidbodyState>()) {}
// Defaulted here rather than inline because unique_ptr needs the complete RigidbodyState to delete
// it.
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Get().Attach(*this); }

void Rigidbody::OnDisable() {
    // Find instead of Get, so that disabling during shutdown does not make a new world.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Detach(*this);
}

void Rigidbody::SetMass(float kg) {
    // Written as !(kg > 0) because comparisons with NaN are false: this form rejects NaN along
    // with zero and negatives, and isfinite then rejects infinity. Zero must not get through, as
    // Bullet treats a body of zero mass as static.
    if (!(kg > 0) || !std::isfinite(kg)) {
        Log::Error("Rigidbody on '{}': mass {} is not a positive number; keeping {}", name(), kg, mass_);
        return;
    }
    mass_ = kg;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Rebuild(*this);
}

Vector3 Rigidbody::velocity() const {
    if (auto* b = state_->body.get()) return FromBt(b->getLinearVelocity());
    return state_->velocity;
}

// With a body the value goes straight to Bullet, unless the body is kinematic, when it is dropped.
// Without one it is stored, kinematic or not, and velocity() returns it.
void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Finite(*this, v, "velocity")) return;
    if (btRigidBody* b = BulletBody(*this)) {
        if (isKinematic_) return;
        b->setLinearVelocity(ToBt(v));
        // Bullet does not wake a body when its velocity is set, so a sleeping one would stay put.
        // Zero wakes nothing, so a resting body can be stopped again without cost.
        if (v != Vector3(0)) b->activate(true);
    } else {
        state_->velocity = v;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (auto* b = state_->body.get()) return FromBt(b->getAngularVelocity());
    return state_->angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Finite(*this, w, "angular velocity")) return;
    if (btRigidBody* b = BulletBody(*this)) {
        if (isKinematic_) return;
        b->setAngularVelocity(ToBt(w));
        if (w != Vector3(0)) b->activate(true);
    } else {
        state_->angularVelocity = w;
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    // An unchanged value returns early, so setting it every frame causes no rebuilds; the other
    // switches do the same.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Rebuild(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Rebuild(*this);
}

Vector3 Rigidbody::centerOfMass() const { return autoCenterOfMass_ ? state_->comOffset : centerOfMass_; }

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    if (!Finite(*this, local, "centre of mass")) return;
    // An explicit centre switches off the automatic one until ResetCenterOfMass is called.
    autoCenterOfMass_ = false;
    centerOfMass_ = local;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Rebuild(*this);
}

void Rigidbody::ResetCenterOfMass() {
    autoCenterOfMass_ = true;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Rebuild(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Bullet places a body's origin at its centre of mass. Without a body the local offset is
    // rotated and added to the position, with no scale applied: an unrotated object at (0, 1, 0)
    // with offset (0, 0.5, 0) gives (0, 1.5, 0).
    if (const auto* b = state_->body.get()) return FromBt(b->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * centerOfMass();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Rebuild(*this);
}

void Rigidbody::SetContinuousCollision(bool on) {
    if (continuous_ == on) return;
    continuous_ = on;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Rebuild(*this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(*this, force, "force")) return;
    btRigidBody* b = BulletBody(*this);
    if (!b || isKinematic_) return;
    // Bullet does not integrate forces on a sleeping body, so it is woken first.
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying by it here makes the result independent
            // of mass: 3 m/s² on 2 kg is passed as 6 N.
            b->applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(ToBt(force * mass_));
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Finite(*this, torque, "torque")) return;
    btRigidBody* b = BulletBody(*this);
    if (!b || isKinematic_) return;
    b->activate(true);
    // Bullet's own torque calls apply the angular factor, but setAngularVelocity does not. Without
    // this product the two modes that write the spin directly would turn a body about locked axes.
    const btVector3 t = ToBt(torque) * b->getAngularFactor();
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(ToBt(torque));
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(ToBt(torque));
            break;
        // These two change the spin regardless of the body's inertia.
        case ForceMode::Acceleration:
            // One fixed step's worth of spin: 10 rad/s² over 0.02 s adds 0.2 rad/s.
            b->setAngularVelocity(b->getAngularVelocity() + t * Time::fixedDeltaTime);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t);
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!Finite(*this, force, "force") || !Finite(*this, worldPoint, "point of the force")) return;
    btRigidBody* b = BulletBody(*this);
    if (!b || isKinematic_) return;
    b->activate(true);
    // Bullet wants the lever arm from the centre of mass, in world axes. With the centre at (0, 1,
    // 0) and the point at (0, 2, 0) it is (0, 1, 0), so a push along +x also turns the body about
    // -z.
    const btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(ToBt(force), rel);
            break;
        case ForceMode::Acceleration:
            // The mass cancels only for the linear part; the spin still depends on the body's
            // inertia.
            b->applyForce(ToBt(force * mass_), rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(ToBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(ToBt(force * mass_), rel);
            break;
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    const auto* b = state_->body.get();
    if (!b) return state_->velocity;
    // Linear velocity plus spin crossed with the arm: 2 rad/s about y at a point 3 m along x adds
    // (0, 0, -6).
    return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!Finite(*this, position, "position to move to")) return;
    // A later call before the target is used replaces the earlier one. Position and rotation have
    // separate flags, so either can be requested alone.
    state_->hasMovePosition = true;
    state_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    state_->hasMoveRotation = true;
    state_->moveRotation = rotation;
}

void Rigidbody::Teleport(const Vector3& position, const Quaternion& rotation) {
    if (!Finite(*this, position, "position to put it at")) return;
    // Pending moves are cancelled, or they would pull the body away from its new place.
    state_->hasMovePosition = state_->hasMoveRotation = false;
    transform()->SetPositionAndRotation(position, rotation);
    state_->velocity = state_->angularVelocity = Vector3(0);
    state_->teleport = true;
    if (auto* b = state_->body.get()) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
    }
}

bool Rigidbody::IsSleeping() const {
    const auto* b = state_->body.get();
    // Without a body the answer is false.
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BulletBody(*this)) b->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = BulletBody(*this);
    if (!b || isKinematic_) return;
    // Velocities are cleared first, or the body would carry on with its old motion when woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

}  // namespace tv
