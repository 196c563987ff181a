/*
 * Builds the male figure from its prefab and checks it from several sides: the tree of clothing
 * and body parts, the skinning to one skeleton, the default outfit, the standing size, the
 * animator with its controllers, IK for a seated driver, and the combining and sharing of meshes
 * and textures. Each test gets its own Engine and one new figure, and reaches the parts through
 * the "Male" transform below it. Poses are mostly made by calling Update on the animator directly,
 * where a step of 0 poses the bones without moving time on.
 */
#include "content/prefabs/figure/FigurePrefab.h"
#include "content/prefabs/figure/FigureSkeleton.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MeshCombiner.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace tv::test {
namespace {

// The order counts: the layout test compares child number c of Male with entry c here, and expects
// Body right behind the last entry, at index 10.
const std::vector<std::string> kCategories{"Beards", "Bottoms",    "Eyewears", "Gloves", "Hairs",
                                           "Masks",  "Moustaches", "Shoes",    "Tops",   "Hats"};
// Categories whose fourth item is nothing at all (for tops and gloves: the bare body).
const std::set<std::string> kEmptyFourth{"Beards", "Eyewears",   "Gloves", "Hairs",
                                         "Masks",  "Moustaches", "Tops",   "Hats"};

// The fixture holds plain pointers into the scene and does not delete the figure itself.
class Figure : public ::testing::Test {
protected:
    Figure() {
        Log::SetEcho(false);
        figure = Instantiate(FigurePrefab());
        // Stays null when the prefab has no such child; Part allows for that, and the layout test
        // stops on it.
        male = figure->transform()->Find("Male");
    }
    // The path starts below Male, as in "Body/Body_1". A missing step gives null, so a caller can
    // report a failed check instead of crashing.
    SkinnedMeshRenderer* Part(const std::string& path) const {
        Transform* t = male ? male->Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<SkinnedMeshRenderer>() : nullptr;
    }
    // As a member it is built before the constructor's body runs, so the engine already exists
    // when the prefab is instantiated.
    Engine engine;
    GameObject* figure = nullptr;
    Transform* male = nullptr;
};

TEST_F(Figure, LayoutHasEveryCategoryWithFourItemsAndTheBody) {
    // An instance carries the prefab's name with "(Clone)" added.
    EXPECT_EQ(figure->name, "MainMale(Clone)");
    ASSERT_NE(male, nullptr);
    // Ten categories and Body make 11 children. This has to be an ASSERT because the loop below
    // fetches children by index.
    ASSERT_EQ(male->childCount(), static_cast<int>(kCategories.size()) + 1);
    for (size_t c = 0; c < kCategories.size(); ++c) {
        Transform* category = male->GetChild(static_cast<int>(c));
        EXPECT_EQ(category->name(), kCategories[c]);
        ASSERT_EQ(category->childCount(), 4) << kCategories[c];
        for (int i = 0; i < 4; ++i) {
            Transform* item = category->GetChild(i);
            // Item names count from 1 while children count from 0, so child 0 of Tops is Tops_1.
            EXPECT_EQ(item->name(), kCategories[c] + "_" + std::to_string(i + 1));
            auto* r = item->gameObject()->GetComponent<SkinnedMeshRenderer>();
            ASSERT_NE(r, nullptr) << item->name();
            ASSERT_NE(r->sharedMesh, nullptr);
            // Index 3 is the fourth item. Bottoms and Shoes are not in the set, so Bottoms_4 must
            // have vertices and a texture, while Tops_4 must have neither. Even an empty item
            // keeps its renderer and a mesh object, as the asserts above demand.
            const bool nothing = i == 3 && kEmptyFourth.count(kCategories[c]);
            EXPECT_EQ(r->sharedMesh->positions.empty(), nothing) << item->name();
            EXPECT_EQ(r->material()->mainTexture == nullptr, nothing) << item->name();
        }
    }
    Transform* body = male->GetChild(static_cast<int>(kCategories.size()));
    EXPECT_EQ(body->name(), "Body");
    std::vector<std::string> parts;
    for (int i = 0; i < body->childCount(); ++i) parts.push_back(body->GetChild(i)->name());
    // Compares the whole list at once, so a missing, extra or reordered body part fails here.
    EXPECT_EQ(parts, (std::vector<std::string>{"Body_1", "Body_Arm_1", "Body_Hands_1", "Body_Hands_2",
                                               "Body_Legs_1", "Body_Legs_2", "Body_Feets_1", "Body_Head_1"}));
}

TEST_F(Figure, EveryPartIsSkinnedToTheOneSkeletonWithUniqueNames) {
    std::set<std::string> names;
    // Searched from the figure's root, not from Male, because the bones need not lie under the
    // parts they move.
    Transform* hips = FindDeepChild(figure->transform(), "Hips");
    ASSERT_NE(hips, nullptr);
    // The argument true brings in inactive objects too; without it only the worn parts would be
    // checked.
    const auto renderers = male->gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>(true);
    // 10 categories of 4 items give 40, and the 8 body parts make 48.
    EXPECT_EQ(renderers.size(), 48u);
    for (auto* r : renderers) {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows up. The outfit test relies on this, as it tells parts apart by name
        // alone.
        EXPECT_TRUE(names.insert(r->name()).second) << r->name();
        EXPECT_EQ(r->rootBone, hips);
        EXPECT_EQ(r->bones.size(), FigureBones().size());
        // Bind poses are matched to bones by index, and weights to vertices by index, so each pair
        // of lists must have equal length.
        EXPECT_EQ(r->sharedMesh->bindPoses.size(), r->bones.size());
        EXPECT_EQ(r->sharedMesh->boneWeights.size(), r->sharedMesh->positions.size());
        for (const BoneWeight& w : r->sharedMesh->boneWeights) {
            // A sum other than 1 would scale the skinned vertex instead of just moving it with its
            // bones.
            EXPECT_NEAR(w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3], 1.f, 1e-5f) << r->name();
            EXPECT_LT(w.bone[0], static_cast<int>(r->bones.size()));
        }
    }
}

TEST_F(Figure, ComesDressedInJeansAndAJacket) {
    // No mask and no hat is listed, so all four items of both categories must be hidden. Of the
    // body only the head and the second pair of hands show.
    const std::set<std::string> shown{"Beards_2",    "Bottoms_3",    "Eyewears_2", "Gloves_2",
                                      "Hairs_1",     "Moustaches_2", "Shoes_2",    "Tops_2",
                                      "Body_Head_1", "Body_Hands_2"};
    // Comparing the two flags checks both directions: a listed part that is hidden fails, and so
    // does an unlisted part that is shown.
    for (auto* r : male->gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>(true))
        EXPECT_EQ(r->gameObject()->activeSelf(), shown.count(r->name()) == 1) << r->name();
}

TEST_F(Figure, StandsAboutOneEightyTallAndSkinsInPlace) {
    // The frame animates the figure first, so what is measured is the standing pose and not the
    // bind pose.
    engine.Frame(1.f / 60.f);
    Bounds all;
    bool first = true;
    // Called without true, this returns active parts only, so hidden clothes cannot enlarge the
    // measured box.
    for (auto* r : male->gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        const Mesh* m = r->RenderMesh();
        ASSERT_NE(m, nullptr) << r->name();
        // The box starts as the first mesh's bounds; growing the default-made box instead would
        // mix its own corners into the result.
        if (first) all = m->bounds;
        all.Encapsulate(m->bounds.min());
        all.Encapsulate(m->bounds.max());
        first = false;
    }
    EXPECT_NEAR(all.min().y, 0.f, 0.03f);
    EXPECT_NEAR(all.max().y, 1.8f, 0.05f);
    // Extents are half sizes, so the figure must be less than 0.7 wide, which arms stretched out
    // sideways would exceed.
    EXPECT_LT(all.extents.x, 0.35f);
}

TEST_F(Figure, AnimatorFindsTheHumanoidBonesAndBlendsTheWalk) {
    auto* animator = figure->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    for (HumanBone b : {HumanBone::Hips, HumanBone::Head, HumanBone::LeftHand, HumanBone::RightFoot,
                        HumanBone::LeftIndexDistal, HumanBone::RightThumbProximal, HumanBone::Spine})
        EXPECT_NE(animator->GetBoneTransform(b), nullptr) << HumanBoneName(b);
    EXPECT_TRUE(animator->IsName("Grounded"));
    // The thigh's turn away from its unrotated state serves as the measure of the stride.
    Transform* leftLeg = animator->GetBoneTransform(HumanBone::LeftUpperLeg);
    animator->Update(0);
    const float idleSwing = std::abs(glm::angle(leftLeg->localRotation()));
    // Blend 1 selects the run. Update(0) then poses the figure again at the same clip time, so the
    // change from under 5 to over 30 degrees comes from the blend alone.
    animator->SetFloat("Blend", 1);
    animator->Update(0);
    const float runSwing = std::abs(glm::angle(leftLeg->localRotation()));
    EXPECT_LT(idleSwing, glm::radians(5.f));
    EXPECT_GT(runSwing, glm::radians(30.f));

    animator->SetBool("IsGrounded", false);
    // One short step is enough, since the transition is taken in the update that finds its
    // condition met.
    animator->Update(0.05f);
    EXPECT_TRUE(animator->IsName("Airborne"));
}

TEST_F(Figure, ControllersLoadByNameAndShareTheNamedClips) {
    const std::vector<std::pair<std::string, std::string>> controllers{
        {"ThirdPersonAnimatorController", "Grounded"},
        {"MainMaleDriver", "Driving"},
        {"MotorbikeController", "Riding"},
        {"MotorbikeController2", "Riding"}};
    auto* animator = figure->GetComponent<Animator>();
    // The same animator goes through all the controllers, so each switch must also drop the state
    // of the one before.
    for (const auto& [controller, state] : controllers) {
        ASSERT_TRUE(animator->SetController(controller)) << controller;
        EXPECT_EQ(animator->GetCurrentStateName(), state);
        animator->Update(0.1f);
    }
    // The loop above ends on MotorbikeController2, so the controller that has the four enter and
    // exit states must be put back first.
    ASSERT_TRUE(animator->SetController("ThirdPersonAnimatorController"));
    for (const char* s : {"Entering Car", "Exit Car", "Enter Bike", "Exit Bike"}) {
        EXPECT_TRUE(animator->Play(s)) << s;
        const auto clip = Resources::Load<AnimationClip>(s);
        ASSERT_NE(clip, nullptr) << s;
        const auto& states = animator->controller()->states();
        // Compares pointers, not contents: the state must hold the very clip that Resources
        // returns under that name. FindState gives an index into states().
        EXPECT_EQ(states[static_cast<size_t>(animator->controller()->FindState(s))].clip.get(), clip.get())
            << s;
        EXPECT_FALSE(clip->loop);
        EXPECT_GT(clip->length, 1.f);
    }
    // The way out of a car ends on foot.
    animator->Play("Exit Car");
    // Together the two steps cover 2.5 seconds, which must bring the figure back to Grounded
    // without another Play or parameter change.
    animator->Update(2.f);
    animator->Update(0.5f);
    EXPECT_TRUE(animator->IsName("Grounded"));
}

// Puts both hands on a wheel and both feet on the pedals in every IK pass.
class AtTheWheel : public Component {
public:
    // The test below picks these entries by index 0 to 3, so their order must match its list. They
    // are compared with world positions of the bones.
    static constexpr std::array<std::pair<AvatarIKGoal, Vector3>, 4> kGoals{{
        {AvatarIKGoal::LeftHand, {-0.2f, 0.95f, 0.42f}},
        {AvatarIKGoal::RightHand, {0.2f, 0.95f, 0.42f}},
        {AvatarIKGoal::LeftFoot, {-0.12f, 0.12f, 0.75f}},
        {AvatarIKGoal::RightFoot, {0.12f, 0.12f, 0.75f}},
    }};
    // The animator calls this during its Update. Weight 1 asks for the goal itself, with nothing
    // left of the animated position.
    void OnAnimatorIK(int) override {
        auto* a = GetComponent<Animator>();
        for (const auto& [goal, at] : kGoals) {
            a->SetIKPositionWeight(goal, 1);
            a->SetIKPosition(goal, at);
        }
    }
};

TEST_F(Figure, SeatedDriverReachesTheWheelAndPedals) {
    auto* animator = figure->GetComponent<Animator>();
    ASSERT_TRUE(animator->SetController("MainMaleDriver"));
    // It must sit on the animator's own object, because OnAnimatorIK looks the animator up with
    // GetComponent.
    figure->AddComponent<AtTheWheel>();
    animator->Update(0);
    // Each pair joins a bone to the index of its goal in kGoals.
    const std::pair<HumanBone, size_t> ends[] = {{HumanBone::LeftHand, 0},
                                                 {HumanBone::RightHand, 1},
                                                 {HumanBone::LeftFoot, 2},
                                                 {HumanBone::RightFoot, 3}};
    for (const auto& [bone, goal] : ends)
        EXPECT_LT(
            glm::distance(animator->GetBoneTransform(bone)->position(), AtTheWheel::kGoals[goal].second),
            0.01f)
            << HumanBoneName(bone);
}

TEST_F(Figure, WornPartsCombineIntoOneSkinnedMeshWithAnAtlas) {
    std::vector<SkinnedCombinePart> parts;
    std::vector<const Texture*> textures;
    // Only active parts are gathered. Both lists grow in the same pass, so entry i of each belongs
    // to the same part.
    for (auto* r : male->gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        // The atlas rectangle is left empty here, as it is known only after the textures have been
        // packed.
        parts.push_back({r->sharedMesh.get(), r->bones, r->transform()->localToWorldMatrix(), std::nullopt});
        textures.push_back(r->material()->mainTexture.get());
    }
    const TextureAtlas atlas = TextureAtlas::Pack(textures, 128);
    // The loop below reads rects[i] for each part, so a shorter list must stop the test here.
    ASSERT_EQ(atlas.rects.size(), parts.size());
    size_t vertices = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i].uvRect = atlas.rects[i];
        vertices += parts[i].mesh->positions.size();
    }
    const SkinnedCombineResult combined = CombineSkinned(parts, male->localToWorldMatrix());
    // Combining may neither drop nor merge vertices: the result has exactly the sum of the parts.
    EXPECT_EQ(combined.mesh->positions.size(), vertices);
    EXPECT_EQ(combined.bones.size(), FigureBones().size());  // every part shares the skeleton
    const auto material = Resources::Load<Material>(kFigureMaterial);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader, "Lit");
}

// The bare body parts are all skin: one texture serves them, and a second figure made while the
// first lives shares it too; every clothing item of its own look keeps its own.
TEST_F(Figure, PartsOfOneLookShareOneTexture) {
    // Null stands for a missing part, material or texture alike. That is why skin is asserted
    // before the comparisons, which two nulls would otherwise pass.
    const auto texture = [&](const std::string& path) -> const Texture* {
        SkinnedMeshRenderer* r = Part(path);
        return r && r->material() ? r->material()->mainTexture.get() : nullptr;
    };
    const Texture* skin = texture("Body/Body_1");
    ASSERT_NE(skin, nullptr);
    for (const char* part : {"Body/Body_Arm_1", "Body/Body_Hands_2", "Body/Body_Legs_2", "Body/Body_Head_1"})
        EXPECT_EQ(texture(part), skin) << part;
    EXPECT_NE(texture("Tops/Tops_1"), texture("Tops/Tops_2"));
    EXPECT_NE(texture("Tops/Tops_1"), skin);
    GameObject* second = Instantiate(FigurePrefab());
    // Part only looks inside the first figure, so the second one is searched from its own root.
    Transform* t = second->transform()->Find("Male/Body/Body_1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject()->GetComponent<SkinnedMeshRenderer>()->material()->mainTexture.get(), skin);
}

}  // namespace
}  // namespace tv::test
