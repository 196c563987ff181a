#pragma once
// The Bullet objects behind the physics world, for code that drives Bullet directly (the vehicle
// package's raycast vehicles). Everything else uses the engine's physics classes.
#include "engine/math/Math.h"

#include <btBulletDynamicsCommon.h>

namespace tv {

class Rigidbody;

// The current engine's dynamics world (made on first use).
btDiscreteDynamicsWorld& BulletWorld();
// The rigid body's Bullet body; null until it is in the world (after its first OnEnable).
btRigidBody* BulletBody(Rigidbody& rb);

// Conversions between the engine's math and Bullet's.
inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace tv
