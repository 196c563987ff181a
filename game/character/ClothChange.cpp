#include "game/character/ClothChange.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterMover.h"
#include "game/character/ClothTables.h"
#include "game/character/EditorIK.h"
#include "game/character/SkinnedMeshCombiner.h"
#include "game/menu/StoredIndex.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <vector>

namespace {

constexpr std::string_view kBody = "Body";
constexpr std::string_view kCharacterScene = "Characters";
// The on-foot figure of a map keeps its walking controller; every other one there is a driver.
constexpr std::string_view kFreeFigure = "MainMale_Free";
constexpr const char* kDriverController = "MainMaleDriver";

bool IsGarage(std::string_view scene) { return scene == "Garage" || scene == "Garage2"; }

std::string ItemName(std::string_view category, int index) {
    return std::string(category) + "_" + std::to_string(StoredIndex::Number(index));
}

void ShowOnly(tv::Transform* category, int index) {
    for (int i = 0; i < category->childCount(); ++i)
        category->GetChild(i)->gameObject()->SetActive(i == index);
}

}  // namespace

tv::Transform* ClothChange::Figure() const { return transform()->Find(mainObject); }

void ClothChange::Awake() {
    if (!Profile::GetBool(ProfileKeys::FirstClothes)) {
        for (const auto& worn : ClothTables::FirstOutfit()) Profile::SetInt(worn.category, worn.index);
        Profile::SetBool(ProfileKeys::FirstClothes, true);
    }
    for (const char* category : ProfileKeys::ClothCategories)
        savedClothes[category] = Profile::GetInt(category);

    tv::Transform* figure = Figure();
    if (!figure) {
        tv::Log::Error("{}: no figure object {} to dress", gameObject()->name, mainObject);
        return;
    }
    for (int c = 0; c < figure->childCount(); ++c) {
        tv::Transform* holder = figure->GetChild(c);
        for (int i = 0; i < holder->childCount(); ++i) {
            tv::GameObject* item = holder->GetChild(i)->gameObject();
            clothes[item->name] = item;
        }
    }
    Dress();
    const tv::Scene* scene = gameObject()->scene();
    if (!scene || scene->name() != kCharacterScene) StartCoroutine(Build());
}

void ClothChange::Dress() {
    tv::Transform* figure = Figure();
    // The whole body first: the clothes put on below hide the parts they cover, so a bare
    // choice (no top, no gloves) shows the body whatever the figure showed before.
    if (tv::Transform* body = figure->Find(std::string(kBody)))
        for (int i = 0; i < body->childCount(); ++i) body->GetChild(i)->gameObject()->SetActive(true);
    for (int c = 0; c < figure->childCount(); ++c) {
        tv::Transform* category = figure->GetChild(c);
        const std::string& name = category->gameObject()->name;
        if (category->childCount() == 0 || name == kBody) continue;
        // Read now: an item dressed earlier may have taken this category off.
        const int index = Profile::GetInt(name);
        ShowOnly(category, index);
        PassiveCloth(ClothTables::OptionsPassiveCloth(ItemName(name, index)));
    }
}

void ClothChange::PassiveCloth(std::span<const std::string_view> names) {
    for (std::string_view name : names) {
        auto it = clothes.find(name);
        if (it == clothes.end() || !it->second) continue;
        const std::string_view category = name.substr(0, name.size() - 2);
        if (category.find(kBody) == std::string_view::npos)
            Profile::SetInt(category, ClothTables::kNothingWorn);
        it->second->SetActive(false);
    }
}

void ClothChange::ActiveCloth(std::span<const std::string_view> names) {
    for (std::string_view name : names)
        if (auto it = clothes.find(name); it != clothes.end() && it->second) it->second->SetActive(true);
}

void ClothChange::ChangeCloth(const std::string& clothCategory) {
    tv::Transform* figure = Figure();
    tv::Transform* category = figure ? figure->Find(clothCategory) : nullptr;
    if (!category || category->childCount() == 0) {
        tv::Log::Warn("{}: no clothing category {}", gameObject()->name, clothCategory);
        return;
    }
    const int n = category->childCount();
    const int worn = Profile::GetInt(clothCategory);
    const int next = StoredIndex::Next(worn, n);
    ShowOnly(category, next);
    Profile::SetInt(clothCategory, next);
    const std::string item = ItemName(clothCategory, next);
    PassiveCloth(ClothTables::OptionsPassiveCloth(item));
    ActiveCloth(ClothTables::OptionsActiveCloth(item));
}

void ClothChange::GetOldClothes() {
    for (const auto& [category, index] : savedClothes) Profile::SetInt(category, index);
}

tv::Routine ClothChange::Build() {
    const std::string scene = gameObject()->scene() ? gameObject()->scene()->name() : std::string();
    // The merge does not depend on where the figure stands, so it is merged where it was put:
    // taken to the world's origin first, a map's figure would be drawn there for a frame and
    // drag what follows it (the on-foot camera, its capsule) across the map and back.
    if (tv::Transform* figure = Figure()) Merge(figure);
    co_await tv::EndOfFrame{};

    if (auto* mover = GetComponent<tv::CharacterMover>()) mover->SetEnabled(true);
    auto* animator = GetComponent<tv::Animator>();
    if (animator) animator->SetEnabled(true);
    if (auto* pose = GetComponent<EditorIK>()) pose->SetEnabled(true);
    tv::Transform* figure = Figure();
    if (tv::GameObject* probe = reflectionProbe.get(); probe && figure) {
        probe->transform()->SetParent(figure, false);
        probe->transform()->SetLocalPosition({0, 0, 0});
        if (auto* merged = figure->gameObject()->GetComponent<tv::SkinnedMeshRenderer>())
            merged->probeAnchor = probe->transform();
    }
    Pose();
    if (IsGarage(scene)) {
        gameObject()->SetActive(false);  // shown when the walk starts
    } else if (gameObject()->name != kFreeFigure && animator) {
        animator->SetController(kDriverController);
    }
}

void ClothChange::Merge(tv::Transform* figure) {
    merged_ = Worn();
    isMerged_ = true;
    // Worn items and shown body parts move straight under the figure; the rest goes, and so do
    // the emptied category holders.
    for (auto& [name, ref] : clothes) {
        tv::GameObject* item = ref.get();
        if (!item) continue;
        if (item->activeSelf())
            item->transform()->SetParent(figure);
        else
            tv::Destroy(item);
    }
    for (int i = 0; i < figure->childCount(); ++i) {
        tv::GameObject* child = figure->GetChild(i)->gameObject();
        if (!child->GetComponent<tv::SkinnedMeshRenderer>()) tv::Destroy(child);
    }
    figure->gameObject()->AddComponent<SkinnedMeshCombiner>();
}

void ClothChange::Pose() {
    tv::Transform* t = transform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(rotation);
    t->SetLocalScale(scale);
}

// The empty choices ("nothing worn") draw nothing and do not count.
std::string ClothChange::Worn() const {
    if (isMerged_) return merged_;
    std::string worn;
    for (const auto& [name, ref] : clothes) {
        const tv::GameObject* item = ref.get();
        const auto* r = item && item->activeSelf() ? item->GetComponent<tv::SkinnedMeshRenderer>() : nullptr;
        if (r && r->sharedMesh && !r->sharedMesh->positions.empty()) worn += (worn.empty() ? "" : " ") + name;
    }
    return worn;
}

void ClothChange::VisitFields(tv::FieldVisitor& v) const {
    for (const auto& [category, index] : savedClothes) v.Field("saved" + category, index);
    v.Field("worn", Worn());
    v.Field("renderers",
            static_cast<int>(gameObject()->GetComponentsInChildren<tv::SkinnedMeshRenderer>().size()));
}
