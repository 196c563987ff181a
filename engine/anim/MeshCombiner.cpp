#include "engine/anim/MeshCombiner.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <unordered_map>

namespace tv {
namespace {

bool Usable(const Mesh* m) { return m && !m->positions.empty(); }

// Which vertex streams the combined mesh carries: those any part has.
struct Streams {
    bool normals = false, uvs = false, colors = false, weights = false;
    template <class Parts>
    static Streams Of(const Parts& parts) {
        Streams s;
        for (const auto& p : parts) {
            if (!Usable(p.mesh)) continue;
            s.normals |= !p.mesh->normals.empty();
            s.uvs |= !p.mesh->uvs.empty();
            s.colors |= !p.mesh->colors.empty();
            s.weights |= !p.mesh->boneWeights.empty();
        }
        return s;
    }
};

template <class T>
void AppendStream(std::vector<T>& out, const std::vector<T>& in, size_t count, const T& fill) {
    if (in.size() == count)
        out.insert(out.end(), in.begin(), in.end());
    else
        out.insert(out.end(), count, fill);
}

// Appends the part's vertices taken through `m`, and its triangles: into sub-mesh 0 when
// merging, otherwise as new sub-meshes. Returns the index of its first vertex.
size_t AppendPart(Mesh& out, const Mesh& part, const Matrix4& m, const Streams& streams, bool merge) {
    const size_t base = out.positions.size(), n = part.positions.size();
    for (const Vector3& p : part.positions) out.positions.push_back(Vector3(m * Vector4(p, 1.f)));
    if (streams.normals) {
        const glm::mat3 nm = glm::inverseTranspose(glm::mat3(m));
        if (part.normals.size() == n)
            for (const Vector3& v : part.normals) out.normals.push_back(Normalized(nm * v));
        else
            out.normals.insert(out.normals.end(), n, Vector3{0, 0, 0});
    }
    if (streams.uvs) AppendStream(out.uvs, part.uvs, n, Vector2{0, 0});
    if (streams.colors) AppendStream(out.colors, part.colors, n, Color{1, 1, 1, 1});
    if (streams.weights) AppendStream(out.boneWeights, part.boneWeights, n, BoneWeight{{-1, -1, -1, -1}, {}});
    if (merge && out.subMeshes.empty()) out.subMeshes.emplace_back();
    for (const auto& tris : part.subMeshes) {
        auto& dst = merge ? out.subMeshes.front() : out.subMeshes.emplace_back();
        for (uint32_t i : tris)
            if (i < n) dst.push_back(static_cast<uint32_t>(base + i));
    }
    return base;
}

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
    const Streams streams = Streams::Of(parts);
    for (const auto& p : parts)
        if (Usable(p.mesh)) AppendPart(out, *p.mesh, p.transform, streams, mergeSubMeshes);
    out.RecalculateBounds();
    return combined;
}

SkinnedCombineResult CombineSkinned(std::span<const SkinnedCombinePart> parts,
                                    const Matrix4& rootLocalToWorld) {
    SkinnedCombineResult result;
    result.mesh = std::make_shared<Mesh>();
    Mesh& out = *result.mesh;
    out.name = "CombinedSkinned";
    Streams streams = Streams::Of(parts);
    streams.weights = true;
    streams.uvs |=
        std::any_of(parts.begin(), parts.end(), [](const auto& p) { return p.uvRect.has_value(); });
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
        remap.assign(part.bones.size(), -1);
        for (size_t b = 0; b < part.bones.size() && b < m.bindPoses.size(); ++b) {
            Transform* bone = part.bones[b];
            const Matrix4 bind = m.bindPoses[b] * fromRoot;
            auto& indices = collected[bone];
            if (bone)
                for (int i : indices)
                    if (SameMatrix(out.bindPoses[static_cast<size_t>(i)], bind)) remap[b] = i;
            if (remap[b] >= 0) continue;
            remap[b] = static_cast<int>(result.bones.size());
            indices.push_back(remap[b]);
            result.bones.push_back(bone);
            out.bindPoses.push_back(bind);
        }
        const size_t base = AppendPart(out, m, toRoot, streams, true);
        for (size_t v = base; v < out.boneWeights.size(); ++v)
            for (int& b : out.boneWeights[v].bone)
                b = b >= 0 && static_cast<size_t>(b) < remap.size() ? remap[static_cast<size_t>(b)] : -1;
        if (part.uvRect)
            for (size_t v = base; v < out.uvs.size(); ++v) {
                const AtlasRect& r = *part.uvRect;
                Vector2& uv = out.uvs[v];
                uv = {r.xMin + (r.xMax - r.xMin) * Clamp01(uv.x), r.yMin + (r.yMax - r.yMin) * Clamp01(uv.y)};
            }
    }
    out.RecalculateBounds();
    return result;
}

}  // namespace tv
