/*
 * Checks what ClothChange makes of a dressed figure: one skinned renderer with one atlas, standing
 * in the configured pose. A test loads a scene through the base fixture, adds ClothChange in the
 * callback, runs frames so that the merge and the pose take place, and then inspects the renderers
 * under the figure. The scene name decides the outcome: a garage hides the merged figure, a map
 * may change its animator controller, and the character screen leaves the parts separate.
 */
#include "FigureFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"
#include "game/character/ClothChange.h"
#include "game/character/SkinnedMeshCombiner.h"

#include <set>

namespace tv::test {
namespace {

class SkinnedMeshCombinerTest : public FigureTest {
protected:
    // The figure starts at (5, 1, -2) with a yaw of 90, while ClothChange is given another
    // position, yaw and scale. A figure that was never posed can therefore be told from one that
    // was. The returned component belongs to the figure.
    ClothChange* BuildIn(const std::string& scene) {
        ClothChange* cloth = nullptr;
        Load(scene, [&](GameObject& g) {
            g.transform()->SetPosition({5, 1, -2});
            g.transform()->SetEulerAngles({0, 90, 0});
            cloth = g.AddComponent<ClothChange>();
            cloth->position = {0, 0.2f, -3};
            cloth->rotation = {0, 180, 0};
            cloth->scale = {1.1f, 1.1f, 1.1f};
        });
        Frames(2);  // the merge at the first start, the pose at the end of that frame
        return cloth;
    }
    // The argument includes inactive objects. Without it the garage test would find no renderer,
    // as the figure is switched off there.
    std::vector<SkinnedMeshRenderer*> Renderers() const {
        return figure_->GetComponentsInChildren<SkinnedMeshRenderer>(true);
    }
    static Color Sample(const Texture& atlas, Vector2 uv) {
        // Scaling and truncating turns a coordinate into a texel index. The clamp handles the far
        // edge: at a width of 64, u = 1 gives 64, which becomes 63.
        const int x =
            std::clamp(static_cast<int>(uv.x * static_cast<float>(atlas.width())), 0, atlas.width() - 1);
        const int y =
            std::clamp(static_cast<int>(uv.y * static_cast<float>(atlas.height())), 0, atlas.height() - 1);
        return atlas.GetPixel(x, y);
    }
    // Alpha is left out of the comparison. The tolerance of 0.02 is about five steps of an 8-bit
    // channel, enough to absorb rounding.
    static bool Same(const Color& a, const Color& b) {
        return glm::length(glm::vec4(a.r - b.r, a.g - b.g, a.b - b.b, 0)) < 0.02f;
    }
};

TEST_F(SkinnedMeshCombinerTest, TheDressedFigureIsOneRendererWithOneMaterialAndOneAtlas) {
    BuildIn("City");
    const auto renderers = Renderers();
    ASSERT_EQ(renderers.size(), 1u);
    SkinnedMeshRenderer* merged = renderers.front();
    EXPECT_EQ(merged->gameObject()->name, "Male");
    ASSERT_EQ(merged->materials.size(), 1u);
    EXPECT_EQ(merged->material()->name, SkinnedMeshCombiner::kMaterial);
    ASSERT_TRUE(merged->material()->mainTexture);
    ASSERT_TRUE(merged->sharedMesh);
    EXPECT_EQ(merged->sharedMesh->subMeshCount(), 1);
    // Both parts' bones are the same two bones with the same bind poses.
    EXPECT_EQ(merged->bones.size(), 2u);
    // The first outfit draws eight items (the mask and the hat are "nothing") and one body part.
    EXPECT_EQ(merged->sharedMesh->vertexCount(), 9 * 4);
    // The category holders and "Body" are gone; what remains under the figure is the merge.
    EXPECT_EQ(figure_->transform()->Find("Male")->childCount(), 0);
}

TEST_F(SkinnedMeshCombinerTest, EveryPartKeepsItsOwnTextureInTheAtlas) {
    BuildIn("City");
    SkinnedMeshRenderer* merged = Renderers().front();
    const Mesh& mesh = *merged->sharedMesh;
    const Texture& atlas = *merged->material()->mainTexture;
    std::set<std::tuple<float, float, float>> colours;
    // The parts lie one after another in the vertex array, so part 2 owns vertices 8 to 11. The
    // mean of its four coordinates is the middle of its patch.
    for (int part = 0; part * 4 < mesh.vertexCount(); ++part) {
        Vector2 centre{0, 0};
        for (int v = 0; v < 4; ++v) centre += mesh.uvs[static_cast<size_t>(part * 4 + v)] / 4.f;
        const Color own = Sample(atlas, centre);
        // Each corner, its first included, lies in the part's own patch of the atlas.
        for (int v = 0; v < 4; ++v) {
            const Vector2 uv = mesh.uvs[static_cast<size_t>(part * 4 + v)];
            // The sample is moved 5% from the corner towards the centre. Exactly on the border,
            // truncation could pick a texel of the neighbouring patch; a corner at 0.5 with its
            // centre at 0.25 is read at 0.4875.
            EXPECT_TRUE(Same(Sample(atlas, glm::mix(uv, centre, 0.05f)), own))
                << "part " << part << " corner " << v;
        }
        // The set compares exact values, so nine entries mean that all nine parts differ in
        // colour.
        colours.insert({own.r, own.g, own.b});
    }
    EXPECT_EQ(colours.size(), 9u);  // no two parts share a patch
}

TEST_F(SkinnedMeshCombinerTest, TheMergedFigureDeformsAsItsPartsDid) {
    BuildIn("City");
    SkinnedMeshRenderer* merged = Renderers().front();
    bones_[1]->SetLocalPosition({0, 1.5f, 0});  // the spine moves up by a metre
    // No frame runs after the bone has moved, so the mesh has to be skinned by hand before it is
    // read.
    merged->Skin();
    const Mesh* skinned = merged->RenderMesh();
    ASSERT_TRUE(skinned);
    // Upper corners follow the spine, lower ones stay with the hips.
    const Vector3 lower = skinned->positions[0], upper = skinned->positions[3];
    // The corners are now 2 units apart in the figure's own space, and its scale of 1.1 makes that
    // 2.2.
    EXPECT_NEAR(upper.y - lower.y, 2.f * 1.1f, 1e-3f);
}

TEST_F(SkinnedMeshCombinerTest, TheFigureIsMergedWhereItStands) {
    ClothChange* cloth = nullptr;
    Load("City", [&](GameObject& g) {
        g.transform()->SetPosition({5, 1, -2});
        cloth = g.AddComponent<ClothChange>();
        // The target equals the place where the figure already stands, so any movement at all is
        // an error.
        cloth->position = {5, 1, -2};
    });
    // Never at the world's origin on the way, where what follows it would see it for a frame.
    EXPECT_NEAR(glm::distance(figure_->transform()->position(), Vector3{5, 1, -2}), 0, 1e-4f);
    // A single frame is enough for the merge, as the renderer count below confirms.
    Frames(1);
    EXPECT_NEAR(glm::distance(figure_->transform()->position(), Vector3{5, 1, -2}), 0, 1e-4f);
    EXPECT_EQ(Renderers().size(), 1u);
}

TEST_F(SkinnedMeshCombinerTest, OutsideTheGaragesTheFigureTakesItsPose) {
    ClothChange* cloth = BuildIn("City");
    Transform* t = figure_->transform();
    EXPECT_NEAR(glm::distance(t->position(), cloth->position), 0, 1e-4f);
    EXPECT_NEAR(t->localScale().x, 1.1f, 1e-5f);
    // The figure began at a yaw of 90. Reading 180 shows that the rotation is set outright; adding
    // it would give 270.
    EXPECT_NEAR(t->eulerAngles().y, 180, 1e-3f);
    EXPECT_TRUE(figure_->activeSelf());
}

TEST_F(SkinnedMeshCombinerTest, InAGarageTheFigureWaitsHiddenInItsPose) {
    BuildIn("Garage2");
    EXPECT_FALSE(figure_->activeSelf());
    // The starting z was -2, so -3 proves that the pose is applied even though the figure is
    // hidden.
    EXPECT_NEAR(figure_->transform()->position().z, -3, 1e-4f);
    EXPECT_EQ(Renderers().size(), 1u);
}

TEST_F(SkinnedMeshCombinerTest, TheReflectionProbeMovesOntoTheFigure) {
    ClothChange* cloth = nullptr;
    Load("Desert", [&](GameObject& g) {
        cloth = g.AddComponent<ClothChange>();
        cloth->reflectionProbe = GameObject::Create("Probe");
    });
    Frames(2);
    GameObject* probe = cloth->reflectionProbe.get();
    // The probe must survive the merge, which clears the old parts from under "Male".
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->transform()->parent(), figure_->transform()->Find("Male"));
    EXPECT_EQ(Renderers().front()->probeAnchor, probe->transform());
}

TEST_F(SkinnedMeshCombinerTest, InAMapDriversTakeTheDriverControllerAndTheWalkerKeepsItsOwn) {
    for (const char* name : {"Walking", "Driving"})
        Resources::Register<AnimatorController>(
            name, [name] { return std::make_shared<AnimatorController>(name); });
    Resources::Register<AnimatorController>(
        "MainMaleDriver", [] { return std::make_shared<AnimatorController>("MainMaleDriver"); });
    // Both figures begin with "Walking". The figure's name alone makes the difference:
    // "TaxiDriver" is switched to "MainMaleDriver", "MainMale_Free" is left as it was.
    for (const auto& [figureName, controller] :
         {std::pair{"MainMale_Free", "Walking"}, std::pair{"TaxiDriver", "MainMaleDriver"}}) {
        Animator* animator = nullptr;
        Load("Forest", [&](GameObject& g) {
            g.name = figureName;
            animator = g.AddComponent<Animator>();
            animator->SetController("Walking");
            animator->SetEnabled(false);  // switched on once the figure is built
            g.AddComponent<ClothChange>();
        });
        Frames(2);
        EXPECT_TRUE(animator->enabled()) << figureName;
        ASSERT_TRUE(animator->controller());
        EXPECT_EQ(animator->controller()->name, controller) << figureName;
    }
}

TEST_F(SkinnedMeshCombinerTest, OnTheCharacterScreenNothingIsMerged) {
    Load("Characters", [](GameObject& g) { g.AddComponent<ClothChange>(); });
    Frames(3);
    // Forty clothing renderers plus the body parts are all still there, hidden ones included; a
    // merge would have left one.
    EXPECT_EQ(Renderers().size(), 10u * 4u + kBodyParts.size());
}

}  // namespace
}  // namespace tv::test
