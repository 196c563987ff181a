#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace tv {

void SphereCollider::SetCenter(const Vector3& c) {
    if (!Finite(c, "centre")) return;
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    if (!(r >= 0) || !std::isfinite(r)) {
        Log::Error("SphereCollider on '{}': radius {} is not a size; keeping {}", name(), r, radius_);
        return;
    }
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
    shape.shape = std::make_unique<btSphereShape>(radius_ * std::max({s.x, s.y, s.z}));
    shape.offset = center_ * worldScale;
    return shape;
}

}  // namespace tv
