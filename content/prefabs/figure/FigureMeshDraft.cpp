#include "content/prefabs/figure/FigureMeshDraft.h"

#include "content/prefabs/figure/FigureSkeleton.h"
#include "engine/render/MeshBuilders.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace tv {
namespace {

// Half the width of the soft band across a joint, in metres.
constexpr float kJointBlend = 0.045f;
// Tubes get a ring of vertices at least this often along their length (metres), more across
// each joint, and this many sides around.
constexpr float kRingSpacing = 0.12f;
constexpr int kTubeSides = 10;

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
    const float length = glm::distance(a, b);
    if (length <= 0) return *this;
    // Rings along the tube: a pole and a half-way ring for each rounded end, rings no more than
    // kRingSpacing apart between them, and three across each joint the tube crosses so that it
    // bends there smoothly.
    struct Ring {
        float along;
        Vector2 radii;
    };
    std::vector<Ring> rings;
    const float startBulge = glm::max(r0.x, r0.y) * rounding, endBulge = glm::max(r1.x, r1.y) * rounding;
    const float halfway = glm::sqrt(0.5f);
    rings.push_back({-startBulge, {0, 0}});
    rings.push_back({-startBulge * halfway, r0 * halfway});
    std::vector<float> stations;
    const int spans = std::max(1, static_cast<int>(std::ceil(length / kRingSpacing)));
    for (int i = 0; i <= spans; ++i)
        stations.push_back(length * static_cast<float>(i) / static_cast<float>(spans));
    for (HumanBone bone : chain) {
        const float joint = glm::dot(FigureRestPosition(bone) - a, (b - a) / length);
        for (float s : {joint - kJointBlend, joint, joint + kJointBlend})
            if (s > 0 && s < length) stations.push_back(s);
    }
    std::sort(stations.begin(), stations.end());
    float last = -1;
    for (float s : stations) {
        if (s - last < 0.01f) continue;  // a joint next to a regular ring: one ring is enough
        rings.push_back({s, glm::mix(r0, r1, s / length)});
        last = s;
    }
    rings.push_back({length + endBulge * halfway, r1 * halfway});
    rings.push_back({length + endBulge, {0, 0}});

    const glm::mat3 frame = TubeFrame(a, b);
    auto point = [&](const Ring& r, int k) {
        const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(kTubeSides);
        return a + frame * Vector3{std::cos(angle) * r.radii.x, r.along, std::sin(angle) * r.radii.y};
    };
    Mesh tube;
    tube.subMeshes.emplace_back();
    auto corner = [&](const Vector3& p, float u, float along) {
        tube.subMeshes[0].push_back(static_cast<uint32_t>(tube.positions.size()));
        tube.positions.push_back(p);
        tube.uvs.push_back({u, std::clamp(along / length, 0.f, 1.f)});
        tube.colors.push_back(color);
    };
    // Faces are wound so that their normals point away from the axis (as the builders' are).
    auto triangle = [&](const Vector3& p, const Vector3& q, const Vector3& r, const Vector2(&uv)[3],
                        float along) {
        const Vector3 axisPoint = a + frame[1] * along;
        const bool outward = glm::dot(glm::cross(q - p, r - p), (p + q + r) / 3.f - axisPoint) > 0;
        corner(p, uv[0].x, uv[0].y);
        corner(outward ? q : r, outward ? uv[1].x : uv[2].x, outward ? uv[1].y : uv[2].y);
        corner(outward ? r : q, outward ? uv[2].x : uv[1].x, outward ? uv[2].y : uv[1].y);
    };
    for (size_t j = 0; j + 1 < rings.size(); ++j)
        for (int k = 0; k < kTubeSides; ++k) {
            const Ring &lo = rings[j], &hi = rings[j + 1];
            const float u0 = static_cast<float>(k) / kTubeSides, u1 = static_cast<float>(k + 1) / kTubeSides;
            const Vector3 p00 = point(lo, k), p01 = point(lo, k + 1), p10 = point(hi, k),
                          p11 = point(hi, k + 1);
            const float mid = (lo.along + hi.along) * 0.5f;
            if (lo.radii != Vector2{0, 0})
                triangle(p00, p01, p11, {{u0, lo.along}, {u1, lo.along}, {u1, hi.along}}, mid);
            if (hi.radii != Vector2{0, 0})
                triangle(p00, p11, p10, {{u0, lo.along}, {u1, hi.along}, {u0, hi.along}}, mid);
        }
    tube.RecalculateNormals();
    const size_t from = mesh_.positions.size();
    MeshBuilders::Append(mesh_, tube, Matrix4{1.f}, 0);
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
