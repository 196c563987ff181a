#pragma once
#include "engine/physics/Collider.h"

namespace tv {

// A sphere; the object's largest scale axis scales the radius.
class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);

    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    Shape CreateShape(const Vector3& worldScale) const override;

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace tv
