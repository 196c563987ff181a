#pragma once
// Triangle mesh data shared by the renderer, the physics (mesh colliders), the navigation
// builder and the mesh combiner. Vertex streams are parallel arrays; a stream may be empty.
// A mesh only the renderer reads is marked not readable: its vertex streams and triangle lists
// leave memory once the GPU has its copy.
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tv {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half sizes
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void Encapsulate(const Vector3& p);
    bool Contains(const Vector3& p) const;
    // The box round these bounds taken through `m`.
    Bounds Transformed(const Matrix4& m) const;
};

// Up to four bones per vertex; weights sum to 1 for a skinned vertex.
struct BoneWeight {
    std::array<int, 4> bone{0, 0, 0, 0};
    std::array<float, 4> weight{0, 0, 0, 0};
};

class Mesh : public Object {
public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4> bindPoses;  // one per bone, for skinned meshes
    // Triangle lists, one per sub-mesh (a renderer draws sub-mesh i with its material i).
    std::vector<std::vector<uint32_t>> subMeshes;
    Bounds bounds;
    // Bounds of each sub-mesh, for a mesh whose parts lie apart (a static batch cut into cells):
    // the renderer culls them one by one. Empty (or of another count): the whole mesh's bounds.
    std::vector<Bounds> subMeshBounds;
    // False for a mesh nobody reads after it is drawn (a map's static batches): once uploaded it
    // keeps only its bounds and sub-mesh count, so the renderer still culls and draws it.
    // Whoever else needs its triangles (a collider, the navigation build) takes a copy first.
    bool readable = true;

    int vertexCount() const { return static_cast<int>(positions.size()); }
    // Something to draw: vertices here, or on the GPU since they were let go.
    bool hasVertices() const { return released_ || !positions.empty(); }
    int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    void RecalculateBounds();
    // Flat-looking normals come from unshared vertices; this averages per shared vertex.
    void RecalculateNormals();
    // Marks the data changed (new data in a released mesh too); the back end re-uploads before
    // the next draw.
    void MarkChanged();
    unsigned version() const { return version_; }
    // Told by the back end once it holds this version of the mesh: a mesh that is not readable
    // lets go of its vertex streams and triangle lists (the sub-mesh count stays).
    void Uploaded() const;

private:
    unsigned version_ = 1;
    bool released_ = false;
};

}  // namespace tv
