#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

namespace tv {

void Bounds::Encapsulate(const Vector3& p) {
    const Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

Bounds Bounds::Transformed(const Matrix4& m) const {
    // The centre goes through the matrix; the extents through its absolute linear part.
    const glm::mat3 a = glm::mat3(m);
    glm::mat3 abs;
    for (int c = 0; c < 3; ++c) abs[c] = glm::abs(a[c]);
    return {Vector3(m * Vector4(center, 1)), abs * extents};
}

void Mesh::RecalculateBounds() {
    bounds = {};
    if (positions.empty()) return;
    Vector3 lo = positions[0], hi = positions[0];
    for (const auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3{0, 0, 0});
    for (const auto& tris : subMeshes)
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const auto a = tris[i], b = tris[i + 1], c = tris[i + 2];
            const Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (auto& n : normals) n = Normalized(n);
}

}  // namespace tv
