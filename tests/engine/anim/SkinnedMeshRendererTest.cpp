/*
 * Runs engine frames over a small skinned mesh and checks where its vertices end up, when the skin
 * is redone and when it is left alone. Make builds a figure and a renderer bound to two of its
 * bones; a test then moves a bone, runs a frame and reads world-space positions from RenderMesh.
 * The offscreen flag is copied to the renderer inside Make, so a test that wants culling has to
 * clear it first.
 */
#include "AnimFixture.h"

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/render/Camera.h"

namespace tv::test {
namespace {

class Skinning : public AnimTest {
protected:
    // One vertex per case below, under a figure whose right hand is bone 0 and spine bone 1.
    SkinnedMeshRenderer* Make(std::vector<BoneWeight> weights) {
        figure = MakeFigure();
        hand = FindDeepChild(figure->transform(), "RightHand");
        spine = FindDeepChild(figure->transform(), "Spine");
        // Every vertex starts at (1, 1, 0), so a difference in the results can come only from its
        // weights.
        auto mesh = std::make_shared<Mesh>();
        mesh->positions.assign(weights.size(), Vector3{1, 1, 0});
        mesh->boneWeights = std::move(weights);
        mesh->subMeshes = {{}};
        // Bind poses must follow the same order as the renderer's bones, since a weight's index
        // picks from both lists. They are taken before a test moves anything, so the rest pose
        // leaves the vertices in place.
        for (Transform* b : {hand, spine}) mesh->bindPoses.push_back(b->worldToLocalMatrix());
        auto* r = figure->AddComponent<SkinnedMeshRenderer>();
        r->sharedMesh = mesh;
        r->bones = {hand, spine};
        r->updateWhenOffscreen = offscreen;
        return r;
    }
    bool offscreen = true;  // these tests have no camera
    GameObject* figure = nullptr;
    Transform* hand = nullptr;
    Transform* spine = nullptr;
};

TEST_F(Skinning, VerticesFollowTheirWeightedBonesInTheSameFrame) {
    auto* r = Make({
        {{0, 0, 0, 0}, {1, 0, 0, 0}},        // the hand
        {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}},  // half hand, half spine
        {{0, 1, 0, 0}, {2, 2, 0, 0}},        // weights not summing to one are scaled
        {{7, -1, 0, 0}, {1, 1, 0, 0}},       // no such bones: follows the object
        {{0, 0, 0, 0}, {0, 0, 0, 0}},        // no weight: follows the object
    });
    EXPECT_EQ(r->RenderMesh(), nullptr);  // not skinned yet
    figure->transform()->SetPosition({0, 0, 3});
    hand->SetLocalPosition({0.3f, 1, 0});  // the hand rises by one
    engine.Frame(1.f / 60.f);
    const Mesh* m = r->RenderMesh();
    ASSERT_NE(m, nullptr);
    // The figure moves 3 along z and the hand rises by 1. Full hand weight gives y = 2, an even
    // split gives 1 + 0.5 = 1.5, and weights 2 and 2 scale to the same halves. The last two
    // vertices take only the figure's move.
    const Vector3 expected[] = {{1, 2, 3}, {1, 1.5f, 3}, {1, 1.5f, 3}, {1, 1, 3}, {1, 1, 3}};
    for (size_t v = 0; v < 5; ++v) EXPECT_LT(glm::distance(m->positions[v], expected[v]), 1e-4f) << v;
    EXPECT_LT(glm::distance(m->bounds.max(), Vector3{1, 2, 3}), 1e-4f);
    EXPECT_LT(glm::distance(r->worldBounds().center, Vector3{1, 1.5f, 3}), 1e-4f);
}

TEST_F(Skinning, ChangedMeshIsPreparedAgainAndInactiveRenderersWait) {
    auto* r = Make({{{0, 0, 0, 0}, {1, 0, 0, 0}}});
    engine.Frame(1.f / 60.f);
    ASSERT_EQ(r->RenderMesh()->vertexCount(), 1);
    r->sharedMesh->positions.push_back({0, 0, 0});
    r->sharedMesh->boneWeights.push_back({{1, 0, 0, 0}, {1, 0, 0, 0}});
    // The vectors were edited in place, so the change has to be announced before the next frame.
    // Positions and bone weights grow together, keeping one weight entry per vertex.
    r->sharedMesh->MarkChanged();
    engine.Frame(1.f / 60.f);
    ASSERT_EQ(r->RenderMesh()->vertexCount(), 2);

    figure->SetActive(false);
    hand->SetLocalPosition({0.3f, 5, 0});
    engine.Frame(1.f / 60.f);
    // Skinning the inactive figure would have put this vertex at y = 1 + 5 = 6.
    EXPECT_LT(r->RenderMesh()->positions[0].y, 2.f);  // kept from the last visible frame
}

struct ViewCase {
    const char* name;
    Vector3 cameraAt, lookAt;
    int layer;
    bool skinned;
};

class SkinningInView : public Skinning, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(SkinningInView, OnlyWhereACameraMaySeeIt) {
    const ViewCase& c = GetParam();
    // Must come before Make, which copies the flag to the renderer.
    offscreen = false;
    auto* r = Make({{{0, 0, 0, 0}, {1, 0, 0, 0}}});
    figure->layer = c.layer;
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition(c.cameraAt);
    cam->transform()->LookAt(c.lookAt);
    // Clears bit 5 alone, so the camera draws every layer except 5.
    cam->AddComponent<Camera>()->cullingMask = ~(1u << 5);
    engine.Frame(1.f / 60.f);  // the first skin happens wherever the figure is
    ASSERT_NE(r->RenderMesh(), nullptr);
    hand->SetLocalPosition({0.3f, 1, 0});
    engine.Frame(1.f / 60.f);
    // The hand's rise takes the vertex from y = 1 to y = 2 if it is skinned again, so 1.5 tells a
    // fresh skin from the kept one.
    EXPECT_EQ(r->RenderMesh()->positions[0].y > 1.5f, c.skinned);
}

// The camera inside the bounds stands on the vertex itself and looks away, yet the figure must
// still count as visible.
INSTANTIATE_TEST_SUITE_P(
    Cameras, SkinningInView,
    ::testing::Values(ViewCase{"LookingAtIt", {0, 1.5f, 5}, {0, 1, 0}, 0, true},
                      ViewCase{"LookingAway", {0, 1.5f, 5}, {0, 1.5f, 10}, 0, false},
                      ViewCase{"CameraInsideItsBounds", {1, 1, 0}, {0, 1.5f, 10}, 0, true},
                      ViewCase{"BeyondTheFarPlane", {0, 1.5f, 2000}, {0, 1, 0}, 0, false},
                      ViewCase{"LayerTheCameraSkips", {0, 1.5f, 5}, {0, 1, 0}, 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The clip lifts the hand by 2, so the vertex goes from y = 1 to 3. If skinning ran before the
// animator, the first frame would still show y = 1.
TEST_F(Skinning, FrameSkinsThePoseTheAnimatorSetInTheSameFrame) {
    auto* r = Make({{{0, 0, 0, 0}, {1, 0, 0, 0}}});
    auto clip = std::make_shared<AnimationClip>("Lift", 1.f, true);
    clip->Move("RightHand", 0, {0.3f, 2, 0});
    auto controller = std::make_shared<AnimatorController>("Lift");
    controller->AddState("Lift", clip);
    figure->AddComponent<Animator>()->SetController(controller);
    engine.Frame(1.f / 60.f);
    EXPECT_LT(glm::distance(r->RenderMesh()->positions[0], Vector3{1, 3, 0}), 1e-4f);
}

}  // namespace
}  // namespace tv::test
