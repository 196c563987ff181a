/*
 * Supplies a capsule as triangles and as a Bullet shape. Both start from the same radius, full
 * height and axis, but need the height split into caps and straight side, which each works out for
 * itself. Setters pass accepted values on through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <numbers>

namespace tv {

void CapsuleCollider::SetCenter(const Vector3& c) {
    if (!Finite(c, "centre")) return;
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    if (!Size(r, "radius")) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (!Size(h, "height")) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction d) {
    direction_ = d;
    ShapeChanged();
}

// Builds 10 rings of 12 points and joins neighbouring rings with two triangles per segment. It
// appends, so `points` and `tris` may already hold other geometry.
void CapsuleCollider::Tessellate(const Vector3& center, float radius, float halfLength, Direction axis,
                                 std::vector<Vector3>& points, std::vector<int>& tris) {
    constexpr int kSegments = 12, kCapRings = 4;
    // Rings from the top pole down; the equator appears twice, once per cap, to form the side.
    std::vector<std::pair<float, float>> rings;  // height along the axis, ring radius
    // At k = 0 the ring radius is 0, so all twelve points meet at the pole; at k = 4 the ring has
    // the full radius at the cap's base.
    for (int k = 0; k <= kCapRings; ++k) {
        const float a = std::numbers::pi_v<float> * 0.5f * k / kCapRings;
        rings.emplace_back(halfLength + radius * std::cos(a), radius * std::sin(a));
    }
    for (int k = kCapRings; k >= 0; --k) {
        const float a = std::numbers::pi_v<float> * 0.5f * k / kCapRings;
        rings.emplace_back(-halfLength - radius * std::cos(a), radius * std::sin(a));
    }
    // Taking the other two axes in cyclic order keeps the winding outward for X, Y and Z alike.
    const int u = axis, v = (axis + 1) % 3, w = (axis + 2) % 3;
    const int base = static_cast<int>(points.size());
    for (auto [along, r] : rings)
        for (int i = 0; i < kSegments; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * i / kSegments;
            Vector3 p(0);
            p[u] = along;
            p[v] = r * std::sin(a);
            p[w] = r * std::cos(a);
            points.push_back(center + p);
        }
    for (int k = 0; k + 1 < static_cast<int>(rings.size()); ++k)
        for (int i = 0; i < kSegments; ++i) {
            // The modulo joins the last segment back to the first point of its ring.
            const int a = base + k * kSegments + i, b = base + k * kSegments + (i + 1) % kSegments;
            const int c = a + kSegments, d = b + kSegments;
            tris.insert(tris.end(), {a, b, c, b, d, c});
        }
}

void CapsuleCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    std::vector<Vector3> points;
    std::vector<int> tris;
    // Caps may not overlap, so the radius gives way to the height: radius 0.5 with height 0.6
    // becomes a sphere of radius 0.3.
    const float r = std::min(radius_, height_ * 0.5f);
    Tessellate(center_, r, height_ * 0.5f - r, direction_, points, tris);
    AppendTransformed(points, tris, vertices, indices);
}

Collider::Shape CapsuleCollider::CreateShape(const Vector3& worldScale) const {
    const Vector3 s = glm::abs(worldScale);
    const int a = direction_;
    // The caps stay round under uneven scale by using the larger crosswise factor. The default
    // capsule scaled by (2, 3, 1) gets radius 1, height 6 and side 4.
    const float radius = radius_ * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    const float height = std::max(height_ * s[a], 2 * radius);
    // Bullet's capsules take the length between the cap centres, not the full height. The max
    // above keeps it from going negative.
    const float side = height - 2 * radius;
    Shape shape;
    switch (direction_) {
        case X:
            shape.shape = std::make_unique<btCapsuleShapeX>(radius, side);
            break;
        case Y:
            shape.shape = std::make_unique<btCapsuleShape>(radius, side);
            break;
        case Z:
            shape.shape = std::make_unique<btCapsuleShapeZ>(radius, side);
            break;
    }
    shape.offset = center_ * worldScale;
    return shape;
}

}  // namespace tv
