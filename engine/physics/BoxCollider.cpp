/*
 * Supplies a box in two forms: world-space triangles, and a Bullet shape with the object's scale
 * built in. The setters refuse non-finite input and report accepted values through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

namespace tv {

void BoxCollider::SetCenter(const Vector3& c) {
    if (!Finite(c, "centre")) return;
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    if (!Finite(s, "size")) return;
    size_ = glm::abs(s);
    ShapeChanged();
}

void BoxCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const Vector3 h = size_ * 0.5f;
    std::vector<Vector3> corners;
    // The bits of i choose the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z. The
    // triangle table relies on this numbering.
    for (int i = 0; i < 8; ++i)
        corners.push_back(center_ + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    // Two triangles per face, facing outwards.
    static const std::vector<int> tris = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                          2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    AppendTransformed(corners, tris, vertices, indices);
}

Collider::Shape BoxCollider::CreateShape(const Vector3& worldScale) const {
    Shape s;
    // A mirroring scale must not give negative extents, while the offset keeps its sign: size 2,
    // centre 1 and scale -3 give half extent 3 and offset -3.
    const Vector3 half = glm::abs(size_ * worldScale) * 0.5f;
    s.shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    s.offset = center_ * worldScale;
    return s;
}

}  // namespace tv
