/*
 * Joins meshes into one vertex set and regroups triangles for drawing. Both combine functions skip
 * parts without vertices and append the rest through AppendPart, which keeps bone weights in step
 * with positions. The skinned path also rewrites bone indices, bind poses and texture coordinates
 * for the shared mesh. SplitIntoCells works in place on a finished mesh and changes only its
 * triangle grouping and bounds.
 */
#include "engine/anim/MeshCombiner.h"

#include "engine/render/MeshBuilders.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>
#include <map>
#include <unordered_map>

namespace tv {
namespace {

bool Usable(const Mesh* m) { return m && !m->positions.empty(); }

// Appends the part taken through `m` (into sub-mesh 0 when merging) with its bone weights,
// unweighted vertices when it has none. Returns the index of its first vertex.
size_t AppendPart(Mesh& out, const Mesh& part, const Matrix4& m, bool merge) {
    // Both sizes and the weighted test are taken before Append grows the output, since `base` must
    // mark where this part starts.
    const size_t base = out.positions.size(), n = part.positions.size();
    const bool weighted = !part.boneWeights.empty() || !out.boneWeights.empty();
    MeshBuilders::Append(out, part, m, merge ? 0 : -1);
    if (!weighted) return base;
    // Gives earlier unweighted vertices empty entries. With 100 plain vertices followed by 50
    // weighted ones, this pads to 100 and the insert below brings it to 150.
    out.boneWeights.resize(base, BoneWeight{{-1, -1, -1, -1}, {}});
    // Weights whose count differs from the vertex count can't be matched to vertices, so such a
    // part is treated as unweighted.
    if (part.boneWeights.size() == n)
        out.boneWeights.insert(out.boneWeights.end(), part.boneWeights.begin(), part.boneWeights.end());
    else
        out.boneWeights.resize(base + n, BoneWeight{{-1, -1, -1, -1}, {}});
    return base;
}

// Compares element by element with an absolute tolerance, because bind poses that went through
// different inverses rarely match bit for bit.
bool SameMatrix(const Matrix4& a, const Matrix4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
    return true;
}

}  // namespace

std::shared_ptr<Mesh> CombineMeshes(std::span<const CombineInstance> parts, bool mergeSubMeshes) {
    auto combined = std::make_shared<Mesh>();
    Mesh& out = *combined;
    out.name = "Combined";
    for (const auto& p : parts) {
        if (!Usable(p.mesh)) continue;
        AppendPart(out, *p.mesh, p.transform, mergeSubMeshes);
        if (mergeSubMeshes) continue;
        const Mesh& m = *p.mesh;
        // The part's own sub-mesh bounds are used only when there is one for each sub-mesh;
        // otherwise each sub-mesh gets the bounds of the whole part.
        const bool own = m.subMeshBounds.size() == m.subMeshes.size();
        for (size_t s = 0; s < m.subMeshes.size(); ++s)
            out.subMeshBounds.push_back((own ? m.subMeshBounds[s] : m.bounds).Transformed(p.transform));
    }
    return combined;
}

SkinnedCombineResult CombineSkinned(std::span<const SkinnedCombinePart> parts,
                                    const Matrix4& rootLocalToWorld) {
    SkinnedCombineResult result;
    result.mesh = std::make_shared<Mesh>();
    Mesh& out = *result.mesh;
    out.name = "CombinedSkinned";
    const Matrix4 worldToRoot = glm::inverse(rootLocalToWorld);

    std::unordered_map<const Transform*, std::vector<int>> collected;  // bone → its combined indices
    std::vector<int> remap;
    for (const SkinnedCombinePart& part : parts) {
        if (!Usable(part.mesh)) continue;
        const Mesh& m = *part.mesh;
        // Vertices move into the root's space; the bind poses take them back to the part's own
        // space first, so every bone deforms them as before.
        const Matrix4 toRoot = worldToRoot * part.localToWorld;
        const Matrix4 fromRoot = glm::inverse(toRoot);
        // Part bone index to combined index, reset for each part. Bones without a bind pose stay
        // at -1, and so do the weights that refer to them.
        remap.assign(part.bones.size(), -1);
        for (size_t b = 0; b < part.bones.size() && b < m.bindPoses.size(); ++b) {
            Transform* bone = part.bones[b];
            // For a vertex v, bind * (toRoot * v) equals bindPoses[b] * v, so the move into root
            // space cancels out.
            const Matrix4 bind = m.bindPoses[b] * fromRoot;
            auto& indices = collected[bone];
            // Null bones are not shared: each one gets an entry of its own.
            if (bone)
                for (int i : indices)
                    if (SameMatrix(out.bindPoses[static_cast<size_t>(i)], bind)) remap[b] = i;
            if (remap[b] >= 0) continue;
            // Bones and bind poses are pushed together, so one index serves both lists.
            remap[b] = static_cast<int>(result.bones.size());
            indices.push_back(remap[b]);
            result.bones.push_back(bone);
            out.bindPoses.push_back(bind);
        }
        const size_t base = AppendPart(out, m, toRoot, true);
        // Starts at `base` because earlier parts already hold combined indices and must not be
        // remapped twice. If the part's bone 0 was collected before as 3, its weights now say 3;
        // indices out of range become -1.
        for (size_t v = base; v < out.boneWeights.size(); ++v)
            for (int& b : out.boneWeights[v].bone)
                b = b >= 0 && static_cast<size_t>(b) < remap.size() ? remap[static_cast<size_t>(b)] : -1;
        if (part.uvRect)
            for (size_t v = base; v < out.uvs.size(); ++v) {
                const AtlasRect& r = *part.uvRect;
                Vector2& uv = out.uvs[v];
                // Clamping keeps the part inside its own rectangle. With xMin 0.5 and xMax 1, u =
                // 0.25 becomes 0.625, and u = 1.5 becomes 1.
                uv = {r.xMin + (r.xMax - r.xMin) * Clamp01(uv.x), r.yMin + (r.yMax - r.yMin) * Clamp01(uv.y)};
            }
    }
    return result;
}

void SplitIntoCells(Mesh& mesh, float cellSize) {
    if (cellSize <= 0 || mesh.positions.empty()) return;
    // Cells in order of (x, z), so the same mesh always splits the same way.
    std::map<std::pair<int, int>, std::vector<uint32_t>> cells;
    const size_t n = mesh.positions.size();
    for (const auto& tris : mesh.subMeshes)
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            // Triangles with an index past the vertices are dropped, as are one or two leftover
            // indices at the end of a list.
            if (tris[i] >= n || tris[i + 1] >= n || tris[i + 2] >= n) continue;
            const Vector3 c =
                (mesh.positions[tris[i]] + mesh.positions[tris[i + 1]] + mesh.positions[tris[i + 2]]) / 3.f;
            // floor keeps cells equally wide across zero: with cellSize 10, x = -3 falls in cell
            // -1 and x = 3 in cell 0, while a bare cast would put both in 0.
            auto& cell = cells[{static_cast<int>(std::floor(c.x / cellSize)),
                                static_cast<int>(std::floor(c.z / cellSize))}];
            cell.insert(cell.end(), tris.begin() + static_cast<long>(i),
                        tris.begin() + static_cast<long>(i) + 3);
        }
    // The old grouping is lost here: triangles from different sub-meshes that share a cell end up
    // in one sub-mesh.
    mesh.subMeshes.clear();
    mesh.subMeshBounds.clear();
    for (auto& [_, tris] : cells) {
        // Starts from a real vertex so that the origin isn't pulled into the box; a cell exists
        // only once it has a triangle, so tris[0] is there.
        Bounds b{mesh.positions[tris[0]], {0, 0, 0}};
        for (uint32_t v : tris) b.Encapsulate(mesh.positions[v]);
        mesh.subMeshBounds.push_back(b);
        mesh.subMeshes.push_back(std::move(tris));
    }
    mesh.MarkChanged();
}

}  // namespace tv
