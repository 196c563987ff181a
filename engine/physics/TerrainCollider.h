#pragma once
#include "engine/physics/Collider.h"

namespace tv {

// A height field over the object's x-z plane from its origin: `columns` × `rows` height samples
// (metres, row by row along z) spread over `size.x` × `size.z` metres.
class TerrainCollider : public Collider {
public:
    // False (and nothing changes) unless there are at least 2×2 samples and heights has
    // columns × rows finite values.
    bool SetHeights(int columns, int rows, std::vector<float> heights, float sizeX, float sizeZ);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Height of the surface at an object-frame x, z (clamped to the field).
    float HeightAt(float x, float z) const;

    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    Shape CreateShape(const Vector3& worldScale) const override;

private:
    int columns_ = 0, rows_ = 0;
    float sizeX_ = 0, sizeZ_ = 0;
    std::vector<float> heights_;
};

}  // namespace tv
