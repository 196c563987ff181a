#pragma once
#include "engine/physics/Collider.h"

namespace tv {

// A capsule along one of the object's axes; `height` includes both end caps.
class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    Shape CreateShape(const Vector3& worldScale) const override;

    // A capsule around `center` along `axis` (a sphere when halfLength is 0) as outward-facing
    // triangles; halfLength is the distance from the centre to each cap's centre.
    static void Tessellate(const Vector3& center, float radius, float halfLength, Direction axis,
                           std::vector<Vector3>& points, std::vector<int>& tris);

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2;
    Direction direction_ = Y;
};

}  // namespace tv
