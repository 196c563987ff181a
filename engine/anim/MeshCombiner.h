#pragma once
// Merges meshes into one: static parts (each with its own matrix) and skinned parts of one
// skeleton (bones shared, bind poses kept, texture coordinates moved into atlas rectangles),
// so a figure or a prop made of many parts is drawn in one piece.
#include "engine/anim/TextureAtlas.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tv {

class Transform;

// One part of a static combine. A null or empty mesh is allowed and adds nothing.
struct CombineInstance {
    const Mesh* mesh = nullptr;
    Matrix4 transform{1.f};  // takes the part into the combined mesh's space
};

// Parts in order; with mergeSubMeshes all triangles go into one sub-mesh, otherwise each
// part's sub-meshes follow one another, each with its bounds (the part's own bounds for the
// sub-mesh, or the whole part's), so that cells of static batches keep being culled one by one. Streams one
// part lacks are filled as MeshBuilders::Append fills them, and bone weights with none, when another part has
// them.
std::shared_ptr<Mesh> CombineMeshes(std::span<const CombineInstance> parts, bool mergeSubMeshes = true);

// A static batch drawn with one material, cut into square cells of `cellSize` metres on the
// ground (x, z): every triangle goes into the sub-mesh of the cell its centre lies in, and each
// sub-mesh gets its bounds, so that the renderer leaves out the cells outside the view while
// the batch stays one object. The vertices stay as they are.
void SplitIntoCells(Mesh& mesh, float cellSize);

// One skinned part: its mesh (bind poses one per bone), its bones, the matrix taking the mesh
// to world space, and where its texture went in the atlas (none: texture coordinates kept).
struct SkinnedCombinePart {
    const Mesh* mesh = nullptr;
    std::span<Transform* const> bones;
    Matrix4 localToWorld{1.f};
    std::optional<AtlasRect> uvRect;
};

struct SkinnedCombineResult {
    std::shared_ptr<Mesh> mesh;     // in the root's space, one sub-mesh, bounds computed
    std::vector<Transform*> bones;  // each bone once per distinct bind pose
};

// Combines skinned parts into one mesh for a renderer on `root`. Each part's bone indices are
// re-indexed into the bones already collected (a bone with the same bind pose is shared), so
// the merged figure deforms exactly as its parts did. Texture coordinates are clamped to 0..1
// and mapped into the part's atlas rectangle.
SkinnedCombineResult CombineSkinned(std::span<const SkinnedCombinePart> parts,
                                    const Matrix4& rootLocalToWorld);

}  // namespace tv
