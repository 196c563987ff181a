#pragma once
#include "engine/physics/Collider.h"

#include <optional>

namespace tv {

// A static triangle mesh (every sub-mesh). A ray hit on it reports the hit triangle's
// interpolated texture coordinate. It never adds to a body's mass: under a rigid body it moves
// with the body as a solid that other bodies meet. The collision shape is made from the mesh as
// it is when set; set it again after changing the mesh.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // The texture coordinate at a point (object frame, unscaled) on triangle `triangle` of the
    // mesh's triangles in sub-mesh order; none when the mesh has no texture coordinates.
    std::optional<Vector2> TextureCoordAt(int triangle, const Vector3& localPoint) const;

    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    Shape CreateShape(const Vector3& worldScale) const override;
    bool JoinsBodyShape() const override { return false; }

private:
    // The mesh's triangles as one list of vertex indices, skipping triangles with out-of-range
    // indices; made again when the mesh changes.
    const std::vector<int>& Triangles() const;
    std::shared_ptr<Mesh> mesh_;
    mutable std::vector<int> triangles_;
    mutable const Mesh* trianglesOf_ = nullptr;
    mutable unsigned trianglesVersion_ = 0;
};

}  // namespace tv
