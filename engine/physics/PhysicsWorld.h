#pragma once
// The rigid-body world of the running engine, on Bullet. It is made when the first collider or
// rigid body is enabled. Each fixed step (0.02 s of game time) it picks up objects moved through
// their transforms, steps the simulation, writes the bodies' poses back to their transforms and
// then calls OnTriggerEnter/Exit and OnCollisionEnter on the enabled components of both objects
// and of each side's body object. A trigger meets anything that moves; two solids meet when one
// is a simulated body.
#include "engine/core/Engine.h"
#include "engine/math/Math.h"

#include <memory>

namespace tv {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current engine's world, made on first use; Find does not make one (null without an
    // engine or before the first collider).
    static PhysicsWorld& Get();
    static PhysicsWorld* Find();

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);

    void FixedStep(float dt) override;
    void SceneUnloading(Scene& scene) override;

    // Brings the Bullet objects up to date with the scene before a query or a character move:
    // the structure always, the poses of objects moved through their transforms once per frame
    // and fixed step.
    void Prepare();

    // Used by colliders and rigid bodies as they are enabled, disabled or reshaped. Detaching a
    // collider ends its trigger overlaps at once (OnTriggerExit on the other side).
    void Attach(Collider& c);
    void Detach(Collider& c);
    void Reshape(Collider& c);
    void Attach(Rigidbody& rb);
    void Detach(Rigidbody& rb);
    // After a change of mass, kinematic state, gravity use, constraints or centre of mass.
    void Rebuild(Rigidbody& rb);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
