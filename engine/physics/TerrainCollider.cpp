/*
 * Keeps a grid of height samples and offers it three ways: as the height at a point, as triangles
 * and as a Bullet height field. SetHeights checks the whole grid before storing it, so the other
 * methods test only for an empty field before dividing by columns - 1 and rows - 1. The cell
 * diagonal must stay the same in all three.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/Log.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace tv {
namespace {

// Bullet reads the heights from an array it does not own; it lives with the shape.
struct HeightArray {
    std::vector<float> heights;
};

// The array base comes first so that the heights exist before the Bullet base takes their pointer,
// and outlive it on destruction.
class HeightShape : private HeightArray, public btHeightfieldTerrainShape {
public:
    HeightShape(int columns, int rows, std::vector<float> h, float lo, float hi)
        : HeightArray{std::move(h)},
          btHeightfieldTerrainShape(columns, rows, heights.data(), lo, hi, 1, false) {}
};

}  // namespace

bool TerrainCollider::SetHeights(int columns, int rows, std::vector<float> heights, float sizeX,
                                 float sizeZ) {
    const bool sizes =
        columns >= 2 && rows >= 2 && sizeX > 0 && sizeZ > 0 && std::isfinite(sizeX) && std::isfinite(sizeZ);
    if (!sizes || heights.size() != static_cast<size_t>(columns) * rows ||
        !std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); })) {
        Log::Error(
            "TerrainCollider on '{}': {} heights for {} x {} samples over {} x {} m are not a height field",
            name(), heights.size(), columns, rows, sizeX, sizeZ);
        return false;
    }
    columns_ = columns;
    rows_ = rows;
    heights_ = std::move(heights);
    sizeX_ = sizeX;
    sizeZ_ = sizeZ;
    ShapeChanged();
    return true;
}

float TerrainCollider::HeightAt(float x, float z) const {
    if (heights_.empty()) return 0;
    const float gx = std::clamp(x / sizeX_ * (columns_ - 1), 0.f, float(columns_ - 1));
    const float gz = std::clamp(z / sizeZ_ * (rows_ - 1), 0.f, float(rows_ - 1));
    // The far edge belongs to the last cell: with 3 columns, gx = 2 gives c = 1 and fx = 1, so
    // h(1, 0) stays inside the row.
    const int c = std::min(static_cast<int>(gx), columns_ - 2), r = std::min(static_cast<int>(gz), rows_ - 2);
    const float fx = gx - c, fz = gz - r;
    auto h = [&](int dc, int dr) { return heights_[(r + dr) * columns_ + c + dc]; };
    // The same split of each cell into two triangles as the collision surface.
    if (fx + fz <= 1) return h(0, 0) + (h(1, 0) - h(0, 0)) * fx + (h(0, 1) - h(0, 0)) * fz;
    // Measured back from the far corner. On the diagonal both formulas give h(1, 0) * fx + h(0, 1)
    // * fz, so the surface has no step there.
    return h(1, 1) + (h(0, 1) - h(1, 1)) * (1 - fx) + (h(1, 0) - h(1, 1)) * (1 - fz);
}

void TerrainCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    if (heights_.empty()) return;
    std::vector<Vector3> points;
    std::vector<int> tris;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            points.emplace_back(sizeX_ * c / (columns_ - 1), heights_[r * columns_ + c],
                                sizeZ_ * r / (rows_ - 1));
    for (int r = 0; r + 1 < rows_; ++r)
        for (int c = 0; c + 1 < columns_; ++c) {
            // With 3 columns, the cell at r = 0, c = 1 has corners 1, 2, 4, 5 and gives {1, 4, 2}
            // and {2, 4, 5}, both wound to face up.
            const int a = r * columns_ + c, b = a + 1, d = a + columns_, e = d + 1;
            tris.insert(tris.end(), {a, d, b, b, d, e});
        }
    AppendTransformed(points, tris, vertices, indices);
}

Collider::Shape TerrainCollider::CreateShape(const Vector3& worldScale) const {
    Shape s;
    if (heights_.empty()) return s;
    const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    auto shape = std::make_unique<HeightShape>(columns_, rows_, heights_, *lo, *hi);
    // Bullet's samples lie one unit apart, so the scale carries the spacing: 5 columns over 100 m
    // give 25.
    shape->setLocalScaling(
        btVector3(sizeX_ / (columns_ - 1) * worldScale.x, worldScale.y, sizeZ_ / (rows_ - 1) * worldScale.z));
    // Bullet centres the field on its box; the object's origin is the field's first corner.
    s.offset = Vector3(sizeX_ * 0.5f, (*lo + *hi) * 0.5f, sizeZ_ * 0.5f) * worldScale;
    s.shape = std::move(shape);
    return s;
}

}  // namespace tv
