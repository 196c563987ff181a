/*
 * Turns a centre and radius in the object's frame into a Bullet sphere for collision and into
 * triangles for callers that want a mesh; the setters call ShapeChanged only after a value passes
 * its check.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace tv {

void SphereCollider::SetCenter(const Vector3& c) {
    if (!Finite(c, "centre")) return;
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    if (!Size(r, "radius")) return;
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    std::vector<Vector3> points;
    std::vector<int> tris;
    CapsuleCollider::Tessellate(center_, radius_, 0, CapsuleCollider::Y, points, tris);
    AppendTransformed(points, tris, vertices, indices);
}

Collider::Shape SphereCollider::CreateShape(const Vector3& worldScale) const {
    const Vector3 s = glm::abs(worldScale);
    Shape shape;
    // Bullet's sphere has one radius, so the largest axis wins: radius 0.5 at scale (1, -3, 2)
    // gives 1.5.
    shape.shape = std::make_unique<btSphereShape>(radius_ * std::max({s.x, s.y, s.z}));
    shape.offset = center_ * worldScale;
    return shape;
}

}  // namespace tv
