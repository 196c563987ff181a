// The garage choice: two cards, the free "Garage" and the second garage "Garage2", locked with
// three padlocks until it is bought for money and gold together. Pressing a card enters it.
#include "content/scenes/DriftingBackdrop.h"
#include "content/scenes/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menu/Language.h"
#include "game/menu/LanguageLabels.h"
#include "game/profile/CharacterMenu.h"
#include "game/profile/GarageSelect.h"
#include "game/profile/ProfileKeys.h"

#include <string>

using namespace tv;
using namespace menu_widgets;

namespace {

constexpr Vector2 kCard{440, 400};

// A card's picture: a showroom front with its door and roof lights, in the card's colour.
void Picture(GameObject* card, Color wall) {
    Image* front = Panel("Picture", card, kTop, {0, -70}, {380, 200}, wall);
    Panel("Door", front->gameObject(), kBottom, {0, 0}, {220, 130}, {0.07f, 0.08f, 0.1f, 1});
    for (int i = 0; i < 4; ++i)
        Panel("Light" + std::to_string(i + 1), front->gameObject(), kTop,
              {-120.f + 80.f * static_cast<float>(i), -16}, {50, 10}, {1, 0.95f, 0.8f, 1});
    for (Image* image : front->gameObject()->GetComponentsInChildren<Image>()) image->raycastTarget = false;
}

GameObject* Card(GameObject* canvas, const char* garage, const char* title, float x, Color wall,
                 GarageSelect* select) {
    Pressable card = MakeButton(garage, canvas, kCentre, {x, -40}, kCard, "", kPanel);
    GameObject* g = card.button->gameObject();
    Picture(g, wall);
    Label("Title", g, title, 34, TextAnchor::MiddleCenter, kBottom, {0, 76}, {400, 50})->color = kAccent;
    card.button->onClick.AddListener([select](Button& b) { select->SelectGarage(b); });
    return g;
}

void Build(Scene&) {
    RenderSettings::Current().skyColor = {0.09f, 0.11f, 0.15f, 1};
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();

    GameObject* canvas = MakeCanvas();
    AddDriftingBackdrop(canvas);
    auto* select = canvas->AddComponent<GarageSelect>();
    Label("Header", canvas, "CHOOSE YOUR GARAGE", 38, TextAnchor::MiddleCenter, kTop,
          {0, -(kBelowNoteBand - 6)}, {800, 50});
    AddBalance(canvas, "Money", ProfileKeys::Money, {-262, -16}, kMoney);
    AddBalance(canvas, "PMoney", ProfileKeys::PMoney, {-16, -16}, kGold);

    Card(canvas, "Garage", "GARAGE 1", -250, {0.55f, 0.57f, 0.6f, 1}, select);
    GameObject* second = Card(canvas, "Garage2", "GARAGE 2", 250, {0.32f, 0.3f, 0.36f, 1}, select);
    // In the device's language whether the garage is still locked or not.
    Text* label = Label("new7Cars", second, Language::ForDevice()->new7Cars, 26, TextAnchor::MiddleCenter,
                        kTop, {0, -24}, {300, 40});
    label->color = kGold;
    select->new7Cars = label;
    // The price: the money and the gold it takes, each after its currency's mark.
    GameObject* price = Widget("Price", second, kBottom, {0, 24}, {400, 40});
    const struct {
        const char* amount;
        Color icon;
        float x;
    } costs[] = {{"450000", kMoney, 40}, {"5000", kGold, 230}};
    for (const auto& c : costs) {
        Panel("Icon", price, kLeft, {c.x, 0}, {24, 24}, c.icon)->raycastTarget = false;
        Label("Amount", price, c.amount, 24, TextAnchor::MiddleLeft, kLeft, {c.x + 32, 0}, {120, 40});
    }
    // Three padlocks across the locked card's picture.
    Ref<GameObject>* locks[] = {&select->Lock1, &select->Lock2, &select->Lock3};
    for (int i = 0; i < 3; ++i)
        *locks[i] = Padlock("Lock" + std::to_string(i + 1), second, kTop,
                            {-110.f + 110.f * static_cast<float>(i), -140}, 84);

    // Back to the wardrobe, which then stays open as for a player coming from a garage.
    MakeButton("BackToCharacters", canvas, kBottomLeft, {24, 24}, {84, 84}, "<", kButton, 40)
        .button->onClick.AddListener([](Button&) {
            CharacterMenu::isComeOtherScene = true;
            Engine::Current()->LoadScene("Characters");
        });

    GameObject* loading = FullScreen("Loading", canvas);
    loading->AddComponent<Image>()->color = {0, 0, 0, 0.75f};
    Label("Text", loading, "LOADING...", 40);
    loading->SetActive(false);
    select->Loading = loading;
    AddNotificationLine(canvas);
    canvas->AddComponent<LanguageLabels>();
}

const bool registered = [] {
    Engine::RegisterScene("GarageMenu", Build);
    return true;
}();

}  // namespace
