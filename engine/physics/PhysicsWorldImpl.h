#pragma once
// The Bullet side of the physics world, shared by the .cpp files of engine/physics only.
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <compare>
#include <map>
#include <vector>

namespace tv {

class GameObject;

// Whether two objects are tested against each other at all: a trigger meets anything that moves;
// two solids meet when one is a simulated body; nothing meets its own body.
bool LinksMeet(const PhysicsLink& a, const PhysicsLink& b);

// A pair of colliders, ordered by id so that callbacks run in the same order every run.
struct PairKey {
    unsigned long long a = 0, b = 0;
    auto operator<=>(const PairKey&) const = default;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };
    struct TriggerPair {
        Collider* a = nullptr;
        Collider* b = nullptr;
    };

    // Bullet's pools hold 4096 contact manifolds and 4096 pair algorithms up front (4 MB); a map
    // keeps far fewer alive at once, and Bullet takes more from the heap when a pool runs out.
    static btDefaultCollisionConstructionInfo Pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration config{Pools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btEmptyShape empty;  // the shape of a body without solid colliders
    Vector3 gravity{0, -9.81f, 0};

    std::vector<Collider*> colliders;  // attached
    std::vector<Rigidbody*> bodies;    // attached
    std::vector<Collider*> dirtyColliders;
    std::vector<Rigidbody*> dirtyBodies;
    std::map<PairKey, TriggerPair> triggerPairs;  // overlapping after the last step
    std::map<PairKey, TriggerPair> contactPairs;  // touching after the last step
    long long poseFrame = -1;
    double poseFixedTime = -1;

    void SyncStructure();
    void SyncPoses(bool always);

    // Finds the collider's body and puts it into the world: a compound child of the body, or an
    // object of its own.
    void Place(Collider& c);
    // Takes the collider out of the world (its compound is rebuilt later).
    void Unplace(Collider& c);
    void RebuildBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void MarkDirty(Collider& c);
    void MarkDirty(Rigidbody& rb);
    void PoseObject(Collider& c);
    // Wakes the bodies near a static object that appears, moves or goes.
    void WakeAround(const btCollisionObject& o);
    void PoseBody(Rigidbody& rb);
    // Moves the compound's parts whose objects moved against the body (a door swinging open).
    void PoseParts(Rigidbody& rb);

    void WriteBack();
    void Dispatch();
    // Ends the collider's trigger and contact pairs; the other side hears OnTriggerExit.
    void EndPairs(Collider& c);
};

// The nearest enabled rigid body on the object or its ancestors.
Rigidbody* OwningBody(const GameObject& g);
// The world pose of the object without scale, as Bullet wants it.
btTransform ObjectPose(const GameObject& g);
// Whether that pose is made of numbers; UsablePose also logs when it is not.
bool FinitePose(const GameObject& g);
bool UsablePose(const GameObject& g);

}  // namespace tv
