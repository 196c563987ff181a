#include "AnimFixture.h"

#include "engine/anim/MeshCombiner.h"
#include "engine/anim/SkinnedMeshRenderer.h"

namespace tv::test {
namespace {

// A quad of two triangles in the xy plane, uvs over the whole texture.
std::shared_ptr<Mesh> Quad(float size, int bone = 0) {
    auto mesh = std::make_shared<Mesh>();
    Mesh& m = *mesh;
    m.positions = {{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}};
    m.normals.assign(4, Vector3{0, 0, -1});
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.subMeshes = {{0, 1, 2, 0, 2, 3}};
    m.boneWeights.assign(4, BoneWeight{{bone, 0, 0, 0}, {1, 0, 0, 0}});
    return mesh;
}

TEST(MeshCombine, StaticPartsApplyTheirMatricesAndSkipEmptyEntries) {
    const auto a = Quad(1), b = Quad(2);
    Mesh empty;
    const CombineInstance parts[] = {{a.get(), TRS({10, 0, 0}, kIdentity, {1, 1, 1})},
                                     {nullptr, Matrix4{1.f}},
                                     {&empty, Matrix4{1.f}},
                                     {b.get(), TRS({0, 0, 5}, Euler({0, 90, 0}), {1, 1, 1})}};
    const auto mergedMesh = CombineMeshes(parts);
    const Mesh& merged = *mergedMesh;
    ASSERT_EQ(merged.vertexCount(), 8);
    ASSERT_EQ(merged.subMeshCount(), 1);
    EXPECT_EQ(merged.subMeshes[0].size(), 12u);
    EXPECT_EQ(merged.subMeshes[0][6], 4u);  // the second part's triangles point at its vertices
    EXPECT_LT(glm::distance(merged.positions[1], Vector3{11, 0, 0}), 1e-5f);
    // Turned a quarter about y: x runs along -z, and the normal turns with it.
    EXPECT_LT(glm::distance(merged.positions[5], Vector3{0, 0, 3}), 1e-5f);
    EXPECT_LT(glm::distance(merged.normals[5], Vector3{-1, 0, 0}), 1e-5f);
    EXPECT_LT(glm::distance(merged.bounds.max(), Vector3{11, 2, 5}), 1e-5f);

    const auto separateMesh = CombineMeshes(parts, false);
    const Mesh& separate = *separateMesh;
    ASSERT_EQ(separate.subMeshCount(), 2);
    EXPECT_EQ(separate.subMeshes[1][0], 4u);
}

TEST(MeshCombine, MissingStreamsAreFilled) {
    auto plain = Quad(1);
    plain->uvs.clear();
    plain->normals.clear();
    auto coloured = Quad(1);
    coloured->colors.assign(4, Color{1, 0, 0, 1});
    const CombineInstance parts[] = {{plain.get(), Matrix4{1.f}}, {coloured.get(), Matrix4{1.f}}};
    const auto combined = CombineMeshes(parts);
    const Mesh& m = *combined;
    ASSERT_EQ(m.uvs.size(), 8u);
    ASSERT_EQ(m.normals.size(), 8u);
    ASSERT_EQ(m.colors.size(), 8u);
    EXPECT_EQ(m.colors[0], (Color{1, 1, 1, 1}));
    EXPECT_EQ(m.colors[4], (Color{1, 0, 0, 1}));
}

class SkinnedCombine : public AnimTest {
protected:
    // A part skinned to `bones`, with bind poses taken from the bones where they stand.
    std::shared_ptr<Mesh> Part(float size, int weightBone, const std::vector<Transform*>& bones) {
        auto m = Quad(size, weightBone);
        for (Transform* b : bones) m->bindPoses.push_back(b->worldToLocalMatrix());
        return m;
    }
};

TEST_F(SkinnedCombine, ReindexesBonesSharesTheSkeletonAndMapsEveryPartIntoItsRect) {
    GameObject* figure = MakeFigure();
    Transform* hips = FindDeepChild(figure->transform(), "Hips");
    Transform* spine = FindDeepChild(figure->transform(), "Spine");
    Transform* hand = FindDeepChild(figure->transform(), "RightHand");
    const std::vector<Transform*> bodyBones{hips, spine}, handBones{hand, spine};
    auto body = Part(1, 1, bodyBones);      // weighted to the spine
    auto glove = Part(0.5f, 0, handBones);  // weighted to the hand
    auto hat = Part(0.2f, 1, handBones);    // weighted to the spine, through the glove's bone list
    const AtlasRect r0{0, 0, 0.5f, 0.5f}, r1{0.5f, 0, 1, 0.5f}, r2{0, 0.5f, 0.25f, 0.75f};
    const SkinnedCombinePart parts[] = {{body.get(), bodyBones, Matrix4{1.f}, r0},
                                        {nullptr, {}, Matrix4{1.f}, r1},  // an empty entry adds nothing
                                        {glove.get(), handBones, Matrix4{1.f}, r1},
                                        {hat.get(), handBones, Matrix4{1.f}, r2}};
    const SkinnedCombineResult combined = CombineSkinned(parts, figure->transform()->localToWorldMatrix());
    ASSERT_NE(combined.mesh, nullptr);
    const Mesh& m = *combined.mesh;
    EXPECT_EQ(combined.bones, (std::vector<Transform*>{hips, spine, hand}));
    EXPECT_EQ(m.bindPoses.size(), 3u);
    ASSERT_EQ(m.vertexCount(), 12);
    EXPECT_EQ(m.boneWeights[0].bone[0], 1);  // spine
    EXPECT_EQ(m.boneWeights[4].bone[0], 2);  // hand, index 0 of the glove's list
    EXPECT_EQ(m.boneWeights[8].bone[0], 1);  // spine again, not a second copy
    // The first vertex of every part lies in its own rectangle (uv 0,0 → the rectangle's corner).
    EXPECT_EQ(m.uvs[0], (Vector2{r0.xMin, r0.yMin}));
    EXPECT_EQ(m.uvs[4], (Vector2{r1.xMin, r1.yMin}));
    EXPECT_EQ(m.uvs[8], (Vector2{r2.xMin, r2.yMin}));
    EXPECT_EQ(m.uvs[10], (Vector2{r2.xMax, r2.yMax}));
}

TEST_F(SkinnedCombine, MergedFigureDeformsLikeItsParts) {
    GameObject* figure = MakeFigure();
    figure->transform()->SetPosition({3, 0, 1});
    Transform* spine = FindDeepChild(figure->transform(), "Spine");
    Transform* hand = FindDeepChild(figure->transform(), "RightHand");
    const std::vector<Transform*> bones{spine, hand};
    auto part = Part(0.5f, 1, bones);
    // The part hangs below an offset child object: its own matrix differs from the root's.
    GameObject* holder = GameObject::Create("Holder", figure->transform());
    holder->transform()->SetLocalPosition({0, 0.1f, 0});
    auto* source = holder->AddComponent<SkinnedMeshRenderer>();
    source->sharedMesh = part;
    source->bones = bones;
    // Bind poses that match where the part is placed.
    for (size_t i = 0; i < bones.size(); ++i)
        source->sharedMesh->bindPoses[i] =
            bones[i]->worldToLocalMatrix() * holder->transform()->localToWorldMatrix();

    const SkinnedCombinePart parts[] = {
        {source->sharedMesh.get(), source->bones, holder->transform()->localToWorldMatrix(), std::nullopt}};
    const SkinnedCombineResult combined = CombineSkinned(parts, figure->transform()->localToWorldMatrix());
    auto* merged = figure->AddComponent<SkinnedMeshRenderer>();
    merged->sharedMesh = combined.mesh;
    merged->bones = combined.bones;

    hand->SetLocalRotation(Euler({0, 0, 40}));
    FindDeepChild(figure->transform(), "RightUpperArm")->SetLocalRotation(Euler({10, 30, 0}));
    source->Skin();
    merged->Skin();
    ASSERT_NE(merged->RenderMesh(), nullptr);
    ASSERT_EQ(merged->RenderMesh()->vertexCount(), 4);
    for (int v = 0; v < 4; ++v)
        EXPECT_LT(glm::distance(merged->RenderMesh()->positions[v], source->RenderMesh()->positions[v]),
                  1e-4f)
            << v;
    EXPECT_EQ(merged->RenderMesh()->uvs, source->sharedMesh->uvs);  // no rectangle: uvs kept
}

TEST_F(SkinnedCombine, BakeMeshGivesTheSkinnedShapeInTheRenderersSpace) {
    GameObject* figure = MakeFigure();
    figure->transform()->SetPosition({0, 0, 2});
    Transform* hand = FindDeepChild(figure->transform(), "RightHand");
    const std::vector<Transform*> bones{hand};
    auto* r = figure->AddComponent<SkinnedMeshRenderer>();
    r->sharedMesh = Part(1, 0, bones);
    r->sharedMesh->bindPoses[0] = hand->worldToLocalMatrix() * figure->transform()->localToWorldMatrix();
    r->bones = bones;
    hand->SetLocalPosition({0.3f, 1, 0});  // the hand moves up by one
    Mesh baked;
    r->BakeMesh(baked);
    ASSERT_EQ(baked.vertexCount(), 4);
    EXPECT_LT(glm::distance(baked.positions[2], Vector3{1, 2, 0}), 1e-4f);
    EXPECT_LT(glm::distance(baked.bounds.center, Vector3{0.5f, 1.5f, 0}), 1e-4f);
    EXPECT_TRUE(baked.boneWeights.empty());
}

TEST(MeshCombine, ABatchSplitsIntoCellsByWhereItsTrianglesLie) {
    // Three triangles: two in the cell at the origin (one sharing a vertex with the third), one
    // 200 m east in another; a triangle with a bad index is dropped.
    Mesh m;
    m.positions = {{1, 0, 1}, {2, 0, 1}, {1, 0, 2}, {201, 0, 1}, {202, 3, 1}, {2, 0, 2}};
    m.subMeshes = {{0, 1, 2, 3, 4, 1}, {1, 5, 2, 0, 1, 9}};
    m.RecalculateBounds();
    const unsigned version = m.version();
    SplitIntoCells(m, 80);
    ASSERT_EQ(m.subMeshCount(), 2);
    ASSERT_EQ(m.subMeshBounds.size(), 2u);
    EXPECT_EQ(m.subMeshes[0], (std::vector<uint32_t>{0, 1, 2, 1, 5, 2}));
    EXPECT_EQ(m.subMeshes[1], (std::vector<uint32_t>{3, 4, 1}));
    EXPECT_NEAR(m.subMeshBounds[0].max().x, 2, 1e-5f);
    // A cell's bounds hold every vertex of its triangles, wherever that vertex lies.
    EXPECT_NEAR(m.subMeshBounds[1].min().x, 2, 1e-5f);
    EXPECT_NEAR(m.subMeshBounds[1].max().y, 3, 1e-5f);
    EXPECT_NE(m.version(), version);
    EXPECT_EQ(m.vertexCount(), 6);
}

TEST(MeshCombine, UnmergedPartsKeepTheBoundsOfTheirSubMeshes) {
    // A batch cut into two cells, and a quad with no bounds of its own per sub-mesh.
    Mesh cells;
    cells.positions = {{1, 0, 1}, {2, 0, 1}, {1, 0, 2}, {201, 0, 1}, {202, 3, 1}, {201, 0, 2}};
    cells.subMeshes = {{0, 1, 2, 3, 4, 5}};
    SplitIntoCells(cells, 80);
    const auto quad = Quad(1);
    quad->RecalculateBounds();
    const CombineInstance parts[] = {{&cells, TRS({0, 10, 0}, kIdentity, {1, 1, 1})},
                                     {quad.get(), Matrix4{1.f}}};
    const auto merged = CombineMeshes(parts, false);
    ASSERT_EQ(merged->subMeshCount(), 3);
    ASSERT_EQ(merged->subMeshBounds.size(), 3u);
    EXPECT_NEAR(merged->subMeshBounds[0].center.y, 10, 1e-5f);
    EXPECT_NEAR(merged->subMeshBounds[1].min().x, 201, 1e-5f);
    EXPECT_NEAR(merged->subMeshBounds[2].max().y, 1, 1e-5f);
    EXPECT_TRUE(CombineMeshes(parts, true)->subMeshBounds.empty());
}

}  // namespace
}  // namespace tv::test
