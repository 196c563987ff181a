#pragma once
// Triangle mesh data shared by the renderer, the physics (mesh colliders), the navigation
// builder and the mesh combiner. Vertex streams are parallel arrays; a stream may be empty.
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

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    void RecalculateBounds();
    // Flat-looking normals come from unshared vertices; this averages per shared vertex.
    void RecalculateNormals();
    // Marks the data changed; the back end re-uploads before the next draw.
    void MarkChanged() { ++version_; }
    unsigned version() const { return version_; }

private:
    unsigned version_ = 1;
};

}  // namespace tv
