#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

namespace tv {
namespace {

// Swapped with an empty vector, so the memory goes back rather than staying reserved.
template <typename T>
void Free(std::vector<T>& v) {
    std::vector<T>().swap(v);
}

}  // namespace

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
    if (released_ && positions.empty()) return;  // the bounds are all that is left of the vertices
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

void Mesh::MarkChanged() {
    released_ = false;
    ++version_;
}

void Mesh::Uploaded() const {
    if (readable) return;
    if (released_) {
        Log::Error("Mesh '{}': uploaded again after its vertices were let go; not drawn", name);
        return;
    }
    // The back end sees meshes as const; the data let go is the mesh's own and no draw reads it
    // again, which is what clearing `readable` promised.
    Mesh& self = const_cast<Mesh&>(*this);
    Free(self.positions);
    Free(self.normals);
    Free(self.uvs);
    Free(self.colors);
    Free(self.boneWeights);
    for (auto& tris : self.subMeshes) Free(tris);
    self.released_ = true;
}

}  // namespace tv
