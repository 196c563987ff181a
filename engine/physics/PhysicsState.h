#pragma once
// What the physics world keeps for each collider and rigid body. Private to engine/physics:
// Bullet types are only forward-declared here; the .cpp files that use them include Bullet.
#include "engine/math/Math.h"

#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace tv {

class Collider;
class Rigidbody;

// How a Bullet object takes part in the simulation; decides which pairs are tested at all.
enum class LinkKind : unsigned char {
    Static,     // never moves by itself: pairs only with moving objects
    Moving,     // a collider placed from its transform every step (character movers, colliders
                // that follow a body without being part of its shape)
    Kinematic,  // a kinematic body
    Dynamic,    // a simulated body
};

// The user pointer of every Bullet collision object: what the object stands for. A rigid body's
// object is a compound of its solid colliders (child i is the body's colliders[i]), or the shape
// of its only collider; any other object holds one collider.
struct PhysicsLink {
    Collider* collider = nullptr;    // null for a body's compound
    Rigidbody* rigidbody = nullptr;  // the body it moves with, if any
    LinkKind kind = LinkKind::Static;
    bool trigger = false;
    // The collider of shape part `child` (a compound's child index; ignored for one collider).
    Collider* ColliderAt(int child) const;
};

struct ColliderState {
    ColliderState();
    ~ColliderState();

    unsigned long long id = 0;       // orders contact pairs deterministically
    bool attached = false;           // enabled and known to the world
    bool dirty = false;              // placement in the world must be rebuilt
    int listIndex = -1;              // place in the world's collider list
    Rigidbody* rigidbody = nullptr;  // the body it belongs to, if any
    int childIndex = -1;             // index in the body's compound, or -1 with an object of its own
    std::unique_ptr<btCollisionShape> shape;
    Vector3 offset{0, 0, 0};  // shape placement in the object's frame (already scaled)
    Quaternion rotation{1, 0, 0, 0};
    Vector3 shapeScale{1, 1, 1};                // object world scale the shape was made for
    std::unique_ptr<btCollisionObject> object;  // own object (not a compound child)
    PhysicsLink link;
    // Transform version the object (or the compound part) was placed from.
    unsigned syncedVersion = ~0u;
};

struct RigidbodyState {
    RigidbodyState();
    ~RigidbodyState();

    bool attached = false;
    bool dirty = false;  // compound and mass must be rebuilt
    int listIndex = -1;
    std::unique_ptr<btCompoundShape> compound;
    // Made on attach and kept until detach, so that code holding it (raycast vehicles) stays valid
    // across compound rebuilds.
    std::unique_ptr<btRigidBody> body;
    PhysicsLink link;
    std::vector<Collider*> colliders;  // compound children in order
    Vector3 comOffset{0, 0, 0};        // body origin in the object's frame (rotated, unscaled)
    unsigned syncedVersion = ~0u;
    Vector3 stepStartVelocity{0, 0, 0};
    // Kept while the body is not in the world.
    Vector3 velocity{0, 0, 0}, angularVelocity{0, 0, 0};
    bool teleport = false;  // the next placement puts the body at rest, without sweeping
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
};

}  // namespace tv
