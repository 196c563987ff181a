#include "content/prefabs/figure/FigureMeshDraft.h"

#include "content/prefabs/figure/FigureSkeleton.h"
#include "engine/render/MeshBuilders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace tv {
namespace {

// Half the width of the soft band across a joint, in metres.
constexpr float kJointBlend = 0.045f;

bool Kept(const Vector3& centre, std::initializer_list<KeepSide> keep) {
    return std::all_of(keep.begin(), keep.end(),
                       [&](const KeepSide& k) { return glm::dot(k.normal, centre - k.point) >= 0; });
}

// An orthonormal frame whose y runs from a to b and whose x stays as close to the figure's
// x as it can (the width of a limb lies across the body).
glm::mat3 TubeFrame(const Vector3& a, const Vector3& b) {
    const Vector3 y = Normalized(b - a);
    Vector3 x = Vec3::right - y * glm::dot(Vec3::right, y);
    if (glm::length(x) < 1e-3f) x = Vec3::forward - y * glm::dot(Vec3::forward, y);
    x = Normalized(x);
    return glm::mat3(x, y, glm::cross(x, y));
}

}  // namespace

FigureMeshDraft& FigureMeshDraft::Add(const std::shared_ptr<Mesh>& shape, const Matrix4& place,
                                      HumanBone bone, std::initializer_list<KeepSide> keep) {
    if (!shape || shape->positions.empty()) return *this;
    const size_t from = mesh_.positions.size();
    if (keep.size() == 0) {
        MeshBuilders::Append(mesh_, *shape, place, 0);
    } else {
        // Only the kept triangles: their corners are copied in order (the shapes are flat-faced,
        // so no vertex is shared between faces).
        Mesh kept;
        kept.subMeshes.emplace_back();
        for (const auto& tris : shape->subMeshes)
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                Vector3 centre{0, 0, 0};
                for (int k = 0; k < 3; ++k)
                    centre += Vector3(place * Vector4(shape->positions[tris[i + k]], 1.f));
                if (!Kept(centre / 3.f, keep)) continue;
                for (int k = 0; k < 3; ++k) {
                    const uint32_t v = tris[i + k];
                    kept.subMeshes[0].push_back(static_cast<uint32_t>(kept.positions.size()));
                    kept.positions.push_back(shape->positions[v]);
                    kept.normals.push_back(shape->normals[v]);
                    kept.uvs.push_back(shape->uvs[v]);
                    kept.colors.push_back(shape->colors[v]);
                }
            }
        MeshBuilders::Append(mesh_, kept, place, 0);
    }
    const BoneWeight w{{FigureBoneIndex(bone), 0, 0, 0}, {1, 0, 0, 0}};
    mesh_.boneWeights.resize(mesh_.positions.size(), w);
    for (size_t v = from; v < mesh_.positions.size(); ++v) mesh_.boneWeights[v] = w;
    return *this;
}

FigureMeshDraft& FigureMeshDraft::Tube(const Vector3& a, const Vector3& b, const Vector2& r0,
                                       const Vector2& r1, std::initializer_list<HumanBone> chain,
                                       const Color& color, float rounding) {
    // A unit capsule whose straight part spans y -1..1 and whose caps reach ±2; it is bent into
    // the tube vertex by vertex.
    const auto unit = MeshBuilders::Capsule(1.f, 4.f, 10, 2, color);
    const float length = glm::distance(a, b);
    if (!unit || length <= 0) return *this;
    const glm::mat3 frame = TubeFrame(a, b);
    for (Vector3& p : unit->positions) {
        const float t = std::clamp((p.y + 1.f) * 0.5f, 0.f, 1.f);
        const Vector2 r = glm::mix(r0, r1, t);
        float along = t * length;
        if (p.y < -1.f) along = (p.y + 1.f) * glm::max(r0.x, r0.y) * rounding;
        if (p.y > 1.f) along = length + (p.y - 1.f) * glm::max(r1.x, r1.y) * rounding;
        p = a + frame * Vector3{p.x * r.x, along, p.z * r.y};
    }
    unit->RecalculateNormals();
    const size_t from = mesh_.positions.size();
    MeshBuilders::Append(mesh_, *unit, Matrix4{1.f}, 0);
    Bind(from, chain, a, b);
    return *this;
}

void FigureMeshDraft::Bind(size_t from, std::initializer_list<HumanBone> chain, const Vector3& a,
                           const Vector3& b) {
    const Vector3 dir = Normalized(b - a);
    std::vector<float> joints;  // distance along the tube of each chain bone's joint
    for (HumanBone bone : chain) joints.push_back(glm::dot(FigureRestPosition(bone) - a, dir));
    const std::vector<HumanBone> bones(chain);
    mesh_.boneWeights.resize(mesh_.positions.size());
    for (size_t v = from; v < mesh_.positions.size(); ++v) {
        const float s = glm::dot(mesh_.positions[v] - a, dir);
        size_t k = 0;
        while (k + 1 < joints.size() && s >= joints[k + 1]) ++k;
        BoneWeight w{{FigureBoneIndex(bones[k]), 0, 0, 0}, {1, 0, 0, 0}};
        // Near a joint the vertex is shared with the bone on the other side of it.
        const bool nearStart = k > 0 && s - joints[k] < kJointBlend;
        const bool nearEnd = k + 1 < joints.size() && joints[k + 1] - s < kJointBlend;
        if (nearStart || nearEnd) {
            const size_t other = nearStart ? k - 1 : k + 1;
            const float d = nearStart ? s - joints[k] : joints[k + 1] - s;
            const float share = 0.5f * (1.f - d / kJointBlend);
            w = {{FigureBoneIndex(bones[k]), FigureBoneIndex(bones[other]), 0, 0},
                 {1.f - share, share, 0, 0}};
        }
        mesh_.boneWeights[v] = w;
    }
}

std::shared_ptr<Mesh> FigureMeshDraft::Finish(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    if (!mesh_.positions.empty()) MeshBuilders::Append(*mesh, mesh_, Matrix4{1.f}, 0);
    mesh->boneWeights = mesh_.boneWeights;
    // Bones rest without rotation, so a bind pose only takes away the bone's rest position.
    for (const FigureBone& bone : FigureBones())
        mesh->bindPoses.push_back(glm::translate(Matrix4{1.f}, -FigureRestPosition(bone.bone)));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace tv
