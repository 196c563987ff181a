/*
 * Turns a shared mesh into a Bullet triangle shape and finds the texture coordinate under a point
 * on it. Both jobs read one flat index list, made on demand by Triangles(), so the triangle number
 * of a ray hit selects the same three vertices here. That list is made again when the mesh or its
 * version changes, while the collision shape keeps its own scaled copy.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace tv {
namespace {

// Bullet reads the triangles from arrays it does not own; they live with the shape.
struct MeshArrays {
    std::vector<float> xyz;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;

    MeshArrays(std::vector<float> v, std::vector<int> i) : xyz(std::move(v)), indices(std::move(i)) {
        // `part` points into the two vectors, so neither may grow or be replaced afterwards.
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(xyz.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(xyz.data());
        part.m_vertexStride = 3 * sizeof(float);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(part, PHY_INTEGER);
    }
};

// MeshArrays has to be the first base: bases are built in order, and Bullet's constructor reads
// `array` to build its tree.
class MeshShape : private MeshArrays, public btBvhTriangleMeshShape {
public:
    MeshShape(std::vector<float> v, std::vector<int> i)
        : MeshArrays(std::move(v), std::move(i)), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

const std::vector<int>& MeshCollider::Triangles() const {
    if (trianglesOf_ == mesh_.get() && mesh_ && trianglesVersion_ == mesh_->version()) return triangles_;
    triangles_.clear();
    trianglesOf_ = mesh_.get();
    if (!mesh_) return triangles_;
    trianglesVersion_ = mesh_->version();
    const auto n = static_cast<uint32_t>(mesh_->positions.size());
    // An incomplete last triangle is dropped: 7 indices give 2 triangles.
    for (const auto& sub : mesh_->subMeshes)
        for (size_t i = 0; i + 2 < sub.size(); i += 3)
            if (sub[i] < n && sub[i + 1] < n && sub[i + 2] < n)
                triangles_.insert(triangles_.end(), {static_cast<int>(sub[i]), static_cast<int>(sub[i + 1]),
                                                     static_cast<int>(sub[i + 2])});
    return triangles_;
}

std::optional<Vector2> MeshCollider::TextureCoordAt(int triangle, const Vector3& localPoint) const {
    const auto& tris = Triangles();
    if (!mesh_ || triangle < 0 || static_cast<size_t>(triangle) * 3 + 2 >= tris.size()) return std::nullopt;
    if (mesh_->uvs.size() != mesh_->positions.size()) return std::nullopt;
    const int i0 = tris[triangle * 3], i1 = tris[triangle * 3 + 1], i2 = tris[triangle * 3 + 2];
    // Solves localPoint = p0 + b1·e0 + b2·e1; a point slightly off the plane is projected onto it.
    // With e0 = (2,0,0), e1 = (0,2,0) and e2 = (1,0.5,0), denom is 16, b1 = 8/16 and b2 = 4/16,
    // which leaves a weight of 0.25 for i0.
    const Vector3 p0 = mesh_->positions[i0];
    const Vector3 e0 = mesh_->positions[i1] - p0, e1 = mesh_->positions[i2] - p0, e2 = localPoint - p0;
    const float d00 = glm::dot(e0, e0), d01 = glm::dot(e0, e1), d11 = glm::dot(e1, e1);
    const float d20 = glm::dot(e2, e0), d21 = glm::dot(e2, e1);
    const float denom = d00 * d11 - d01 * d01;
    if (std::abs(denom) < 1e-12f) return mesh_->uvs[i0];  // a degenerate triangle
    const float b1 = (d11 * d20 - d01 * d21) / denom;
    const float b2 = (d00 * d21 - d01 * d20) / denom;
    return mesh_->uvs[i0] * (1 - b1 - b2) + mesh_->uvs[i1] * b1 + mesh_->uvs[i2] * b2;
}

void MeshCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    if (mesh_) AppendTransformed(mesh_->positions, Triangles(), vertices, indices);
}

Collider::Shape MeshCollider::CreateShape(const Vector3& worldScale) const {
    Shape s;
    const auto& tris = Triangles();
    if (tris.empty()) {
        if (mesh_) Log::Warn("MeshCollider on '{}': the mesh has no usable triangles", name());
        return s;
    }
    std::vector<float> xyz;
    xyz.reserve(mesh_->positions.size() * 3);
    for (const Vector3& p : mesh_->positions) {
        const Vector3 q = p * worldScale;
        // One bad vertex rejects the whole mesh; the empty Shape makes the world place nothing.
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) {
            Log::Error("MeshCollider on '{}': the mesh has a vertex that is not a number", name());
            return {};
        }
        xyz.insert(xyz.end(), {q.x, q.y, q.z});
    }
    // The indices are copied, so a later change to triangles_ does not reach a shape in use.
    s.shape = std::make_unique<MeshShape>(std::move(xyz), tris);
    return s;
}

}  // namespace tv
