#pragma once
// What OnCollisionEnter receives: the other side of a new contact, seen from the receiver.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <string_view>
#include <vector>

namespace tv {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};  // points from the other collider towards the receiver's
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    // The other body's object when it has a body, else the other collider's object.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    // The receiver's velocity minus the other's, just before they met.
    Vector3 relativeVelocity{0, 0, 0};
    // Total impulse the contact applied, towards the receiver (N·s).
    Vector3 impulse{0, 0, 0};

    const std::string& tag() const { return gameObject->tag; }
    bool CompareTag(std::string_view t) const { return gameObject->CompareTag(t); }
};

}  // namespace tv
