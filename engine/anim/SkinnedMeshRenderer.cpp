/*
 * Turns a bind-pose mesh into a posed one on the CPU. Prepare resolves each vertex's bone weights
 * into compact influences and copies the data that posing leaves alone; Skin refreshes that cache
 * when its inputs change, builds one matrix per bone and writes world-space vertices and bounds.
 * Drawing, baking and the expected bounds all read the result Skin left behind. Enabling and
 * disabling add the renderer to the animation system and take it out again.
 */
#include "engine/anim/SkinnedMeshRenderer.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace tv {
namespace {

// Written out by element: these run for every vertex of every drawn figure each frame, and the
// library's operators are not always inlined. Normals are not made unit length again (a
// blend or a scaled figure shortens them); the lit shaders normalise them.
Vector3 TransformPoint(const Matrix4& m, const Vector3& p) {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}
// Leaves out the fourth column, so moving a bone does not change the direction of a normal.
Vector3 TransformDirection(const Matrix4& m, const Vector3& d) {
    return {m[0][0] * d.x + m[1][0] * d.y + m[2][0] * d.z, m[0][1] * d.x + m[1][1] * d.y + m[2][1] * d.z,
            m[0][2] * d.x + m[1][2] * d.y + m[2][2] * d.z};
}
// The bottom row is left alone because the transform functions above never read it.
void AddScaled(Matrix4& to, const Matrix4& m, float w) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) to[c][r] += m[c][r] * w;
}

}  // namespace

const Mesh* SkinnedMeshRenderer::RenderMesh() const {
    // Clearing sharedMesh stops the drawing at once, although skinned_ still holds the last pose.
    return hasSkinned_ && sharedMesh ? &skinned_ : nullptr;
}

// Skin relies on the sizes set here: one influence and one output position per source vertex, and
// one matrix more than there are bones.
void SkinnedMeshRenderer::Prepare() {
    const Mesh& m = *sharedMesh;
    preparedMesh_ = &m;
    preparedVersion_ = m.version();
    preparedBones_ = bones.size();
    const size_t n = m.positions.size();
    const size_t usable = std::min(bones.size(), m.bindPoses.size());
    const auto self = static_cast<uint32_t>(bones.size());  // the slot of this object's matrix
    // Each vertex starts out following this object with full weight; the loop below replaces that
    // only where a usable bone is found.
    influences_.assign(n, Influence{{self, self, self, self}, {1, 0, 0, 0}, 1});
    if (m.boneWeights.size() == n)
        for (size_t v = 0; v < n; ++v) {
            const BoneWeight& bw = m.boneWeights[v];
            Influence in{{self, self, self, self}, {0, 0, 0, 0}, 0};
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                const int b = bw.bone[k];
                // Written as a negated comparison so that a NaN weight is dropped along with zero
                // and negative ones.
                if (b < 0 || static_cast<size_t>(b) >= usable || !bones[b] || !(bw.weight[k] > 0)) continue;
                in.matrix[in.count] = static_cast<uint32_t>(b);
                in.weight[in.count++] = bw.weight[k];
                sum += bw.weight[k];
            }
            if (sum > 0) {
                // Brings the remaining weights back to a sum of 1. With 0.5, 0.3 and 0.2, where
                // the last bone is missing, the sum is 0.8 and the weights become 0.625 and 0.375.
                for (auto& w : in.weight) w /= sum;
                influences_[v] = in;
            }
        }
    skinned_.name = m.name;
    skinned_.uvs = m.uvs;
    skinned_.colors = m.colors;
    skinned_.subMeshes = m.subMeshes;
    skinned_.positions.resize(n);
    // A normal count that differs from the vertex count gives an empty array, which Skin takes as
    // the sign to skip normals.
    skinned_.normals.resize(m.normals.size() == n ? n : 0);
    matrices_.resize(bones.size() + 1);
}

void SkinnedMeshRenderer::Skin() {
    if (!sharedMesh || !isActiveAndEnabled()) return;
    const Mesh& m = *sharedMesh;
    // Bone matrices are read afresh below, so moving a bone needs no new preparation.
    if (preparedMesh_ != &m || preparedVersion_ != m.version() || preparedBones_ != bones.size()) Prepare();
    const size_t usable = std::min(bones.size(), m.bindPoses.size());
    const Matrix4& own = transform()->localToWorldMatrix();
    for (size_t i = 0; i < bones.size(); ++i)
        matrices_[i] = i < usable && bones[i] ? bones[i]->localToWorldMatrix() * m.bindPoses[i] : own;
    matrices_[bones.size()] = own;

    const size_t n = m.positions.size();
    const bool withNormals = !skinned_.normals.empty();
    Vector3 lo{0, 0, 0}, hi{0, 0, 0};
    for (size_t v = 0; v < n; ++v) {
        const Influence& in = influences_[v];
        // Most vertices follow one bone: its matrix is used as it is, without blending.
        if (in.count == 1) {
            const Matrix4& s = matrices_[in.matrix[0]];
            skinned_.positions[v] = TransformPoint(s, m.positions[v]);
            if (withNormals) skinned_.normals[v] = TransformDirection(s, m.normals[v]);
        } else {
            Matrix4 s{0.f};
            for (uint32_t k = 0; k < in.count; ++k) AddScaled(s, matrices_[in.matrix[k]], in.weight[k]);
            skinned_.positions[v] = TransformPoint(s, m.positions[v]);
            if (withNormals) skinned_.normals[v] = TransformDirection(s, m.normals[v]);
        }
        const Vector3& p = skinned_.positions[v];
        // Seeding from the first vertex keeps the world origin out of the box; a mesh without
        // vertices gets an empty box at the origin.
        if (v == 0) lo = hi = p;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    skinned_.bounds.center = (lo + hi) * 0.5f;
    skinned_.bounds.extents = (hi - lo) * 0.5f;
    const Transform* anchor = rootBone ? rootBone : transform();
    // Only the anchor's position is subtracted, so the box keeps its world axes. ExpectedBounds
    // adds the anchor's current position: a root moved 2 units along x since the last skin carries
    // the box 2 units along.
    localBounds = {skinned_.bounds.center - anchor->position(), skinned_.bounds.extents};
    skinned_.MarkChanged();
    hasSkinned_ = true;
}

Bounds SkinnedMeshRenderer::ExpectedBounds() const {
    const Transform* anchor = rootBone ? rootBone : transform();
    return {anchor->position() + localBounds.center, localBounds.extents};
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) {
    Skin();
    out.name = sharedMesh ? sharedMesh->name : std::string{};
    out.positions.clear();
    out.normals.clear();
    out.uvs = skinned_.uvs;
    out.colors = skinned_.colors;
    out.subMeshes = skinned_.subMeshes;
    out.boneWeights.clear();
    out.bindPoses.clear();
    if (hasSkinned_) {
        const Matrix4& toLocal = transform()->worldToLocalMatrix();
        // The inverse transpose keeps normals perpendicular to the surface when this object is
        // scaled unevenly.
        const glm::mat3 normalToLocal = glm::inverseTranspose(glm::mat3(toLocal));
        for (const Vector3& p : skinned_.positions)
            out.positions.push_back(Vector3(toLocal * Vector4(p, 1.f)));
        for (const Vector3& n : skinned_.normals) out.normals.push_back(Normalized(normalToLocal * n));
    }
    out.RecalculateBounds();
    out.MarkChanged();
}

void SkinnedMeshRenderer::OnEnable() {
    Renderer::OnEnable();
    AnimationSystem::Of(*Engine::Current()).Add(*this);
}
void SkinnedMeshRenderer::OnDisable() {
    Renderer::OnDisable();
    // The engine may already be gone when a renderer is disabled, whereas OnEnable needs a current
    // one.
    if (auto* s = Engine::Current() ? Engine::Current()->GetSystem<AnimationSystem>() : nullptr)
        s->Remove(*this);
}

}  // namespace tv
