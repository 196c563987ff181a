// The opening scene: the player's figure on a slowly turning stage, a button per clothing
// category to step through its items, and the confirm button with its yes/no panel. A returning
// player passes straight through to the garage (CharacterMenu); one who came from a garage can
// go back without confirming, and the outfit worn before comes back.
#include "content/prefabs/figure/FigurePrefab.h"
#include "content/scenes/DriftingBackdrop.h"
#include "content/scenes/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/character/ClothChange.h"
#include "game/profile/CharacterMenu.h"
#include "game/profile/GarageScene.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <string>

using namespace tv;
using namespace menu_widgets;
namespace mb = tv::MeshBuilders;

namespace {

constexpr float kTurnDegreesPerSecond = 18;
constexpr float kDragDegreesPerPixel = 0.4f;
constexpr float kRestBeforeTurning = 2;  // seconds after a drag before the stage turns by itself

// Turns slowly by itself; a finger dragged across the stage (not on a widget) turns it by hand.
class Turntable : public Component {
public:
    void Update() override {
        for (const Touch& t : Input::touches()) {
            if (t.phase == TouchPhase::Began && !EventSystem::IsPointerOverGameObject(t.fingerId))
                finger_ = t.fingerId;
            if (t.fingerId != finger_) continue;
            transform()->Rotate({0, -t.deltaPosition.x * kDragDegreesPerPixel, 0});
            rest_ = kRestBeforeTurning;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) finger_ = -1;
        }
        if (finger_ >= 0) return;
        rest_ -= Time::deltaTime;
        if (rest_ <= 0) transform()->Rotate({0, kTurnDegreesPerSecond * Time::deltaTime, 0});
    }

private:
    int finger_ = -1;
    float rest_ = 0;
};

// The panel asks about the price only when there is one to pay.
class ConfirmQuestion : public Component {
public:
    Ref<CharacterMenu> menu;
    Ref<GameObject> cost, free;
    void OnEnable() override {
        const bool paid = menu && !menu->isFree;
        if (cost) cost->SetActive(paid);
        if (free) free->SetActive(!paid);
    }
};

// A category's place in its items, as "2/4": the worn item's number and how many there are.
class ItemPlace : public Component {
public:
    std::string category;
    int items = 0;
    Ref<Text> text;
    void Update() override {
        const int worn = Profile::GetInt(category);
        Text* t = text.get();
        if (!t || worn == shown_) return;
        shown_ = worn;
        t->text = (worn >= 0 && worn < items ? std::to_string(worn + 1) : "-") + "/" + std::to_string(items);
    }

private:
    int shown_ = -1000;
};

// Shown only to a player who came from a garage and can go back there.
class BackWhenComingBack : public Component {
public:
    void Awake() override { gameObject()->SetActive(CharacterMenu::isComeOtherScene); }
};

std::shared_ptr<Material> Lit(Color c) { return std::make_shared<Material>("Lit", c); }

GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, Color color, Vector3 at, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(at);
    g->AddComponent<MeshRenderer>(std::move(mesh), Lit(color));
    return g;
}

ClothChange* BuildStage() {
    RenderSettings& look = RenderSettings::Current();
    look.skyColor = {0.09f, 0.11f, 0.15f, 1};
    look.ambientLight = {0.46f, 0.47f, 0.52f, 1};
    look.fog = false;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({38, 155, 0});
    sun->AddComponent<Light>()->intensity = 1.0f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0.45f, 1.3f, 4.1f});
    cam->transform()->LookAt({0.45f, 0.98f, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 38;
    // The studio's back wall is the drifting backdrop, behind the whole stage.
    AddDriftingBackdropBehind(*camera);

    GameObject* room = GameObject::Create("Studio");
    Solid("Floor", mb::Plane(30, 30, 6), {0.16f, 0.17f, 0.2f, 1}, {0, 0, 0}, room->transform());
    Solid("Pool", mb::Cylinder(1.7f, 0.01f, 48), {0.21f, 0.22f, 0.26f, 1}, {0, 0.005f, 0}, room->transform());
    // Two tall soft boxes behind the stage, drawn as glowing panels.
    for (float x : {-2.1f, 2.9f}) {
        GameObject* panel = GameObject::Create("SoftBox", room->transform());
        panel->transform()->SetLocalPosition({x, 1.75f, -5.85f});
        panel->AddComponent<MeshRenderer>(
            mb::Box({0.22f, 2.6f, 0.05f}),
            std::make_shared<Material>("Emissive", Color{0.9f, 0.84f, 0.74f, 1}));
    }

    GameObject* stage = GameObject::Create("Turntable");
    stage->AddComponent<Turntable>();
    Solid("Plinth", mb::Cylinder(0.95f, 0.12f, 48), {0.1f, 0.1f, 0.12f, 1}, {0, 0.06f, 0},
          stage->transform());
    Solid("Rim", mb::Cylinder(1.0f, 0.05f, 48), kAccent, {0, 0.025f, 0}, stage->transform());

    GameObject* figure = Instantiate(FigurePrefab(), {0, 0.12f, 0}, kIdentity, stage->transform());
    figure->name = "Character";
    return figure->AddComponent<ClothChange>();
}

void BuildWardrobe(GameObject* canvas, ClothChange* cloth, std::vector<Ref<Text>>& words) {
    const Transform* figure = cloth->transform()->Find(cloth->mainObject);
    Image* panel = Panel("Wardrobe", canvas, kLeft, {24, -10}, {250, 640});
    Text* header = Label("Header", panel->gameObject(), "WARDROBE", 24, TextAnchor::MiddleCenter, kTop,
                         {0, -8}, {230, 44});
    header->color = kAccent;
    words.push_back(header);
    float y = -60;
    for (const char* category : ProfileKeys::ClothCategories) {
        const std::string name = category;
        Pressable b =
            MakeButton("Cloth_" + name, panel->gameObject(), kTop, {0, y}, {220, 50}, name, kButton, 22);
        b.button->onClick.AddListener([cloth, name](Button&) { cloth->ChangeCloth(name); });
        // The name on the left, the worn item's place on the right.
        b.label->alignment = TextAnchor::MiddleLeft;
        b.label->GetComponent<RectTransform>()->sizeDelta = {-28, 0};
        auto* place = b.button->gameObject()->AddComponent<ItemPlace>();
        place->category = name;
        const Transform* items = figure ? figure->Find(name) : nullptr;
        place->items = items ? items->childCount() : 0;
        place->text = Label("Place", b.button->gameObject(), "", 20, TextAnchor::MiddleRight, kRight,
                            {-14, 0}, {60, 40});
        place->text->color = kAccent;
        words.push_back(b.label);
        y -= 57;
    }
}

// The confirm button's variants: a tick for the free first choice, the gold price afterwards.
void BuildConfirm(GameObject* canvas, CharacterMenu* menu, std::vector<Ref<Text>>& words) {
    Pressable buy = MakeButton("BuyButton", canvas, kBottomRight, {-40, 40}, {320, 84}, "", kAccent);
    words.push_back(Label("Text", buy.button->gameObject(), "CONFIRM", 32, TextAnchor::MiddleLeft, kLeft,
                          {28, 0}, {190, 70}));
    GameObject* free = Widget("Free", buy.button->gameObject(), kRight, {-20, 0}, {80, 60});
    free->transform()->SetSiblingIndex(0);
    Label("Tick", free, "\u2713", 40);
    GameObject* paid = Widget("Paid", buy.button->gameObject(), kRight, {-16, 0}, {100, 60});
    paid->transform()->SetSiblingIndex(1);
    Panel("Coin", paid, kLeft, {0, 0}, {26, 26}, kGold)->raycastTarget = false;
    Label("Price", paid, std::to_string(CharacterMenu::kPaidPrice), 28, TextAnchor::MiddleRight, kRight,
          {0, 0}, {70, 50});
    buy.button->onClick.AddListener([menu](Button&) { menu->BuyButton(); });
    menu->buyButton = buy.button->gameObject();
}

// Returns the question asked when confirming is free (last in the translation order).
Text* BuildYesNo(GameObject* canvas, CharacterMenu* menu, std::vector<Ref<Text>>& words) {
    GameObject* panel = FullScreen("YesNoPanel", canvas);
    panel->AddComponent<Image>()->color = {0, 0, 0, 0.55f};  // holds back touches on the rest
    Image* box = Panel("Box", panel, kCentre, {0, 0}, {560, 280});
    auto* question = panel->AddComponent<ConfirmQuestion>();
    question->menu = menu;
    Text* cost = Label("Question", box->gameObject(), "Change outfit for 350 gold?", 30,
                       TextAnchor::MiddleCenter, kTop, {0, -30}, {520, 110});
    question->cost = cost->gameObject();
    Text* free = Label("Free", box->gameObject(), "Wear this outfit?", 30, TextAnchor::MiddleCenter, kTop,
                       {0, -30}, {520, 110});
    question->free = free->gameObject();
    Pressable yes = MakeButton("Yes", box->gameObject(), kBottom, {-120, 30}, {200, 72}, "YES", kAccent, 28);
    Pressable no = MakeButton("No", box->gameObject(), kBottom, {120, 30}, {200, 72}, "NO", kButton, 28);
    yes.button->onClick.AddListener([menu](Button&) { menu->AreuSureYesNo(true); });
    no.button->onClick.AddListener([menu](Button&) { menu->AreuSureYesNo(false); });
    words.insert(words.end(), {cost, yes.label, no.label});
    menu->yesNoPanel = panel;
    panel->SetActive(false);
    return free;
}

void Build(Scene&) {
    ClothChange* cloth = BuildStage();
    GameObject* canvas = MakeCanvas();
    auto* menu = canvas->AddComponent<CharacterMenu>();
    std::vector<Ref<Text>> words;  // in the language assets' CharacterMenu order
    std::vector<Ref<Text>> wardrobeWords;

    Text* title = Label("Title", canvas, "Choose your look", 40, TextAnchor::MiddleLeft, kTopLeft, {300, -14},
                        {470, 60});
    BuildWardrobe(canvas, cloth, wardrobeWords);
    AddBalance(canvas, "Money", ProfileKeys::Money, {-262, -16}, kMoney);
    AddBalance(canvas, "PMoney", ProfileKeys::PMoney, {-16, -16}, kGold);
    BuildConfirm(canvas, menu, words);

    Pressable back = MakeButton("BackButton", canvas, kBottomLeft, {300, 40}, {84, 84}, "<", kButton, 40);
    back.button->gameObject()->AddComponent<BackWhenComingBack>();
    back.button->onClick.AddListener([cloth](Button&) {
        cloth->GetOldClothes();
        const std::string garage = GarageScene::ToEnter();
        if (!Engine::Current()->LoadScene(garage)) Log::Error("No scene '{}' to load", garage);
    });

    Text* freeQuestion = BuildYesNo(canvas, menu, words);
    words.push_back(title);
    words.insert(words.end(), wardrobeWords.begin(), wardrobeWords.end());
    words.push_back(freeQuestion);
    menu->willTranslateWords = std::move(words);
    AddNotificationLine(canvas);
}

const bool registered = [] {
    Engine::RegisterScene("Characters", Build);
    return true;
}();

}  // namespace
