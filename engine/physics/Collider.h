#pragma once
// Base of every collider: a solid or trigger shape on a scene object. A collider belongs to the
// nearest rigid body on its object or its ancestors (the body's shape is made of all such solid
// colliders; triggers and meshes follow the body instead); without one it is static. Its layer is
// its object's layer.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

class btCollisionShape;

namespace tv {

class Rigidbody;
struct ColliderState;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    int layer() const;
    // World-space box around the collider (empty while it is not in the physics world).
    Bounds bounds() const;
    // Surface material; two colliders in contact use the average of their values. A body made
    // of several colliders takes the values of its first one.
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    // Static world geometry for the navigation builder, in world space: every enabled solid
    // collider of the loaded scenes that does not move with a non-kinematic rigid body.
    static void CollectStaticTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices);

    // This collider's surface as triangles in world space (round shapes are tessellated).
    virtual void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const = 0;

    // The Bullet shape with the object's world scale applied, and where it sits in the object's
    // frame (offset already scaled). Used by the physics world only.
    struct Shape {
        std::unique_ptr<btCollisionShape> shape;
        Vector3 offset{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Shape();
        Shape(Shape&&) noexcept;
        ~Shape();
    };
    virtual Shape CreateShape(const Vector3& worldScale) const = 0;
    // False for shapes a moving body cannot be made of (triangle meshes): such a collider gets an
    // object of its own that follows the body.
    virtual bool JoinsBodyShape() const { return true; }
    // True for a collider that moves its object by itself (the character mover).
    virtual bool MovesItself() const { return false; }

    ColliderState& state() const { return *state_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a setter changed the shape; it is rebuilt before the next step.
    void ShapeChanged();
    // False, with an error in the log, when a value a setter was given is not a number.
    bool Finite(const Vector3& v, const char* what) const;
    // The same for a length, which must also not be negative.
    bool Size(float v, const char* what) const;
    // Appends a unit shape's triangles placed by `local` (collider frame) into world space.
    void AppendTransformed(const std::vector<Vector3>& local, const std::vector<int>& tris,
                           std::vector<Vector3>& vertices, std::vector<int>& indices) const;

private:
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0;
    std::unique_ptr<ColliderState> state_;
};

}  // namespace tv
