/*
 * Assembles the player figure and registers it with Resources during static initialisation.
 * Building makes the skeleton first, then one skinned renderer for each clothing item and body
 * part, and hands them all the same list of bone transforms, so a single animated skeleton moves
 * the lot. Which parts start visible is settled by name against one list; the rest are still
 * created, only inactive.
 */
#include "content/prefabs/figure/FigurePrefab.h"

#include "content/prefabs/figure/FigureAnimations.h"
#include "content/prefabs/figure/FigureItems.h"
#include "content/prefabs/figure/FigureSkeleton.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tv {
namespace {

// What the figure wears as saved: the first outfit of a new player, and the bare parts it leaves
// showing (the head, and the fingers out of the fingerless gloves).
constexpr std::array<std::string_view, 10> kShown{"Beards_2",    "Bottoms_3",    "Eyewears_2", "Gloves_2",
                                                  "Hairs_1",     "Moustaches_2", "Shoes_2",    "Tops_2",
                                                  "Body_Head_1", "Body_Hands_2"};

// `bones` must not be empty and must keep the FigureBones() order, since skin weights and bind
// poses refer to bones by their position in it.
void AddPart(const FigureItem& item, Transform* parent, const std::vector<Transform*>& bones) {
    GameObject* part = GameObject::Create(item.name, parent);
    auto* r = part->AddComponent<SkinnedMeshRenderer>();
    r->sharedMesh = item.mesh;
    r->bones = bones;
    // The first row of the bone table is Hips, the one bone without a parent bone.
    r->rootBone = bones.front();
    auto material = std::make_shared<Material>("Lit");
    material->name = item.name;
    material->mainTexture = item.texture;
    r->SetMaterial(std::move(material));
    // The match is on the whole name, so an item renamed without its entry in kShown is still
    // built but starts hidden.
    part->SetActive(std::find(kShown.begin(), kShown.end(), item.name) != kShown.end());
}

void Build(GameObject& root) {
    RegisterFigureAnimations();
    // The renderers below need these transforms, so the skeleton comes before any part.
    const std::vector<Transform*> bones =
        BuildFigureSkeleton(GameObject::Create("Armature", root.transform())->transform());
    Transform* male = GameObject::Create("Male", root.transform())->transform();
    for (const FigureCategory& category : MakeFigureClothes()) {
        Transform* holder = GameObject::Create(category.name, male)->transform();
        for (const FigureItem& item : category.items) AddPart(item, holder, bones);
    }
    Transform* body = GameObject::Create("Body", male)->transform();
    for (const FigureItem& part : MakeFigureBody()) AddPart(part, body, bones);
    root.AddComponent<Animator>()->SetController("ThirdPersonAnimatorController");
}

const bool registered = [] {
    RegisterFigureAnimations();
    Resources::RegisterPrefab(FigurePrefab());
    // The one material of a merged figure; its main texture is the merged parts' atlas.
    Resources::Register<Material>(kFigureMaterial, [] {
        auto m = std::make_shared<Material>("Lit");
        m->name = kFigureMaterial;
        return m;
    });
    return true;
}();

}  // namespace

// Constructed on the first call, which makes it ready for the static initialiser above; later
// calls return the same object.
const Prefab& FigurePrefab() {
    static const Prefab prefab{kFigurePrefab, Build};
    return prefab;
}

}  // namespace tv
