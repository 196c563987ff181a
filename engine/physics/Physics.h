#pragma once
// Queries against the physics world: rays, and overlap tests with spheres, boxes and capsules.
// Layer masks select colliders by their object's layer (bit n for layer n).
#include "engine/math/Math.h"

#include <limits>
#include <optional>
#include <vector>

namespace tv {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if any
    // Interpolated texture coordinate of the hit triangle (mesh colliders; zero elsewhere).
    Vector2 textureCoord{0, 0};
    Transform* transform = nullptr;  // the body's transform when there is a body, else the collider's
};

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray (direction need not be normalised), if any.
    static std::optional<RaycastHit> Raycast(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every hit along the ray, nearest first; one per collider.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // True when a collider overlaps the capsule with end sphere centres p0, p1.
    static bool CheckCapsule(const Vector3& p0, const Vector3& p1, float radius, int layerMask = AllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The colliders overlapping the shape, each once, in no particular order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation = kIdentity,
        int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
};

}  // namespace tv
