#pragma once
#include "engine/physics/Collider.h"

namespace tv {

// A box of `size` centred on `center`, in the object's frame.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s);

    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    Shape CreateShape(const Vector3& worldScale) const override;

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace tv
