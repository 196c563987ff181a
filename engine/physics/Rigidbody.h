#pragma once
// A body moved by the physics simulation. Every collider on its object and on children without a
// body of their own forms its shape. A kinematic body ignores forces and gravity, follows its
// transform (or MovePosition/MoveRotation) and still meets other bodies and triggers.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsWorld.h"

#include <memory>

namespace tv {

struct RigidbodyState;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kg);
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vector3& w);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Linear and angular drag: the velocity loses drag × dt of itself each step.
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
    // In the object's frame. Until set it is the volume-weighted centre of the colliders.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Keeps the body from turning (characters standing upright).
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Continuous collision sweeps a fast body of one convex collider so that it does not pass
    // through thin walls between two steps; off by default.
    bool continuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool on);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // Velocity of the body at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Moves to the pose in the next step: a kinematic body sweeps there (pushing what is in the
    // way), a dynamic one is put there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // Puts the object and its body at the pose at once, pushing nothing, at rest.
    void Teleport(const Vector3& position, const Quaternion& rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    RigidbodyState& state() const { return *state_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsWorld::Impl;
    float mass_ = 1;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool autoCenterOfMass_ = true;
    Vector3 centerOfMass_{0, 0, 0};
    std::unique_ptr<RigidbodyState> state_;
};

}  // namespace tv
