#include "content/scenes/PhoneBuilder.h"

#include "content/scenes/DualoBuilder.h"
#include "content/scenes/FirstShow.h"
#include "content/scenes/PhoneApps.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/menu/LanguageLabels.h"
#include "game/phone/Achievement.h"
#include "game/phone/Phone.h"
#include "game/phone/PhoneNotification.h"

#include <array>
#include <string>

namespace phone_builder {
namespace {

using namespace tv;
using namespace tv::UiBuild;

const Color kBody{0.07f, 0.08f, 0.1f, 0.98f}, kScreen{0.1f, 0.12f, 0.16f, 1}, kBar{0, 0, 0, 0.35f};
const Color kHeader{0.15f, 0.17f, 0.22f, 1}, kRow{0.16f, 0.18f, 0.23f, 1}, kTrack{0.28f, 0.3f, 0.35f, 1};
const Color kAccent{1.f, 0.45f, 0.1f, 1}, kGold{1.f, 0.8f, 0.2f, 1}, kBadge{0.9f, 0.12f, 0.12f, 1};
const Color kWallpaper{0.16f, 0.3f, 0.48f, 1}, kEmpty{0.12f, 0.05f, 0.06f, 1};

// The phone lies on its side: a body with a wide right edge for the close button round its screen.
constexpr Vector2 kPhoneSize{720, 330};
constexpr float kEdge = 14, kRightEdge = 60, kStatusHeight = 24, kHeaderHeight = 30;
constexpr float kScreenWidth = kPhoneSize.x - kEdge - kRightEdge;
constexpr float kScreenLeft = -kPhoneSize.x / 2 + kEdge;
constexpr float kScreenX = kScreenLeft + kScreenWidth / 2;
// The screens fill the phone's screen under the status bar.
constexpr float kAppHeight = kPhoneSize.y - 2 * kEdge - kStatusHeight;
constexpr float kAppY = -kPhoneSize.y / 2 + kEdge + kAppHeight / 2;
constexpr float kStatusY = kPhoneSize.y / 2 - kEdge - kStatusHeight / 2;

// The quests: counter key and three goals; every quest pays 100, 250 and 500 gold.
struct Quest {
    const char* counter;
    std::array<int32_t, 3> goals;
};
constexpr std::array<Quest, 12> kQuests{{{"QuestBuyCarCount", {1, 3, 6}},
                                         {"QuestDressUpCount", {1, 3, 5}},
                                         {"QuestJumpCount", {10, 50, 200}},
                                         {"QuestLevelUpCount", {3, 10, 20}},
                                         {"QuestPlayedMapCount", {2, 4, 6}},
                                         {"QuestPaintCount", {1, 5, 10}},
                                         {"QuestPaintSaveCount", {1, 5, 10}},
                                         {"QuestUsePortalCount", {1, 10, 30}},
                                         {"QuestTakePhotoCount", {1, 4, 7}},
                                         {"QuestPhoneBatteryCount", {1, 3, 5}},
                                         {"QuestMiniGameTotalScoreCount", {10, 50, 200}},
                                         {"QuestWatchVideoCount", {1, 5, 10}}}};
constexpr std::array<int32_t, 3> kRewards{100, 250, 500};
constexpr int kQuestColumns = 2;

Text* Words(GameObject* on, const std::string& english, float size,
            TextAnchor align = TextAnchor::MiddleCenter) {
    return BoldText(on, LanguageLabels::Say(english), size, align);
}

Image* Icon(const std::string& name, Transform* parent, const std::string& icon, Vector2 pos, float size,
            Color color = Color::White()) {
    Image* image = Panel(name, parent, kCentre, pos, {size, size}, color);
    DrawOnShow(image, [icon] { return Icons::Get(icon); });
    image->raycastTarget = false;
    return image;
}

// A screen of the phone, hidden until the router shows it.
GameObject* Screen(const std::string& name, Transform* phone, Color color, bool shown = false) {
    Image* screen = Panel(name, phone, kCentre, {kScreenX, kAppY}, {kScreenWidth, kAppHeight}, color);
    screen->gameObject()->SetActive(shown);
    return screen->gameObject();
}

// A screen over an app's body, under its header: the camera's view, the large photo, the mini-game.
GameObject* BodyScreen(const std::string& name, Transform* phone) {
    GameObject* g = Anchored(name, phone, kCentre, {kScreenX, kAppY - kHeaderHeight / 2},
                             {kScreenWidth, kAppHeight - kHeaderHeight});
    g->SetActive(false);
    return g;
}

// A frame for the mini-game, as tall as an app's body and 9 : 16 like a phone held upright.
GameObject* DualoFrame(const std::string& name, Transform* parent, Vector2 centre) {
    constexpr float kHeight = kAppHeight - kHeaderHeight;
    GameObject* g = Anchored(name, parent, kCentre, centre, {kHeight * 9 / 16, kHeight});
    g->SetActive(false);
    return g;
}

// The mini-game's world: a scene root, so that the phone's slide never moves it.
GameObject* DualoWorld() {
    GameObject* world = GameObject::Create("DualoGame");
    world->SetActive(false);
    return world;
}

// An app's screen: a header with its title and the button back to the home screen.
GameObject* AppScreen(const std::string& name, Transform* phone, const std::string& title,
                      const std::string& closeButton, Phone* router) {
    GameObject* screen = Screen(name, phone, kScreen);
    Image* header =
        Panel("Header", screen->transform(), kTop, {0, 0}, {kScreenWidth, kHeaderHeight}, kHeader);
    Words(Stretched("Title", header->transform()), title, 17);
    Image* back = Panel(closeButton, header->transform(), kLeft, {4, 0}, {40, kHeaderHeight - 4}, kTrack);
    Icon("Icon", back->transform(), "Left", {0, 0}, 22);
    back->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [router](Button& b) { router->OpenClosewithButtons(b); });
    return screen;
}

// The number badge of a waiting quest reward.
GameObject* Badge(const std::string& name, const std::string& number, Transform* on, Text** text) {
    Image* bell = Panel(name, on, kTopRight, {10, 10}, {26, 26}, kBadge);
    DrawOnShow(bell, [] { return Icons::Get("Disc"); });
    bell->raycastTarget = false;
    *text = BoldText(Stretched(number, bell->transform()), "1", 15);
    bell->gameObject()->SetActive(false);
    return bell->gameObject();
}

GameObject* StatusBar(Transform* phone, Phone* p) {
    Image* bar =
        Panel("StatusBar", phone, kCentre, {kScreenX, kStatusY}, {kScreenWidth, kStatusHeight}, kBar);
    bar->raycastTarget = false;
    p->dayOfWeek_Text =
        BoldText(Anchored("DayOfWeek_Text", bar->transform(), kLeft, {10, 0}, {50, kStatusHeight}), "", 15,
                 TextAnchor::MiddleLeft);
    p->timeOfWeek_Text =
        BoldText(Anchored("TimeOfWeek_Text", bar->transform(), kLeft, {56, 0}, {60, kStatusHeight}), "", 15,
                 TextAnchor::MiddleLeft);
    p->percentofBatteryText =
        BoldText(Anchored("PercentofBatteryText", bar->transform(), kRight, {-58, 0}, {60, kStatusHeight}),
                 "", 15, TextAnchor::MiddleRight);
    Image* frame = Panel("BatteryFrame", bar->transform(), kRight, {-10, 0}, {40, 16}, {1, 1, 1, 0.35f});
    Image* level =
        Panel("PercentofBatteryImage", frame->transform(), kLeft, {2, 0}, {36, 12}, Color::White());
    level->raycastTarget = false;
    p->percentofBatteryImage = level->gameObject();
    return bar->gameObject();
}

// The home screen's app icon `button`: a coloured tile with the icon and the app's word beneath.
GameObject* AppIcon(Transform* menu, const std::string& button, const std::string& icon,
                    const std::string& word, Color color, Vector2 pos, Phone* router) {
    Image* tile = Panel(button, menu, kCentre, pos, {78, 78}, color);
    Icon("Icon", tile->transform(), icon, {0, 0}, 54);
    Words(Anchored("Text", tile->transform(), kBottom, {0, -26}, {150, 22}), word, 15);
    tile->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [router](Button& b) { router->OpenClosewithButtons(b); });
    return tile->gameObject();
}

GameObject* HomeScreen(Transform* phone, Phone* router, PhoneNotification* badge) {
    GameObject* menu = Screen("Menu", phone, kScreen);
    struct App {
        const char* button;
        const char* icon;
        const char* word;
        Color color;
    };
    const App apps[] = {{"Camera", "Camera", "CAMERA", {0.3f, 0.33f, 0.4f, 1}},
                        {"Galery", "Gallery", "GALLERY", {0.2f, 0.55f, 0.35f, 1}},
                        {"Music", "Music", "MUSIC", {0.85f, 0.25f, 0.45f, 1}},
                        {"Internet", "Globe", "INTERNET", {0.2f, 0.45f, 0.85f, 1}},
                        {"Achievements", "Trophy", "QUESTS", {0.9f, 0.6f, 0.1f, 1}},
                        {"Games", "Gamepad", "GAMES", {0.5f, 0.3f, 0.8f, 1}}};
    for (int i = 0; i < 6; ++i) {
        const Vector2 pos{-200.f + 200.f * static_cast<float>(i % 3), i < 3 ? 62.f : -68.f};
        GameObject* icon = AppIcon(menu->transform(), apps[i].button, apps[i].icon, apps[i].word,
                                   apps[i].color, pos, router);
        if (std::string(apps[i].button) == "Achievements") {
            Text* number = nullptr;
            badge->notificationBell2 =
                Badge("NotificationBell2", "NotificationNumber2", icon->transform(), &number);
            badge->notificationNumber2 = number;
        }
    }
    return menu;
}

Slider* Progress(Transform* row, Vector2 pos, float width) {
    Image* track = Panel("ProcessSlider", row, kBottomLeft, pos, {width, 8}, kTrack);
    track->raycastTarget = false;  // shows progress only
    auto* slider = track->gameObject()->AddComponent<Slider>();
    Image* fill = Panel("Fill", track->transform(), kBottomLeft, {0, 0}, {0, 0}, kAccent);
    fill->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 1});
    fill->raycastTarget = false;
    slider->fillRect = fill->GetComponent<RectTransform>();
    return slider;
}

// Quest row `index`: its sentence, gold, stars, progress and claim button.
Achievement* QuestRow(Transform* panel, int index, Vector2 pos, Vector2 size, Text* gold) {
    Image* row = Panel("Quest (" + std::to_string(index) + ")", panel, kTopLeft, pos, size, kRow);
    Transform* r = row->transform();
    auto* quest = row->gameObject()->AddComponent<Achievement>();
    const Quest& q = kQuests[static_cast<size_t>(index)];
    quest->questSavingName = q.counter;
    quest->goalNumber = q.goals;
    quest->rewards = kRewards;
    quest->PMoneyText = gold;
    // The sentence above; the stars, progress, count and gold below; the claim button at the side.
    const float side = size.x - 68;
    quest->questText =
        BoldText(Anchored("QuestText", r, kTopLeft, {6, -2}, {side, 19}), "", 12, TextAnchor::MiddleLeft);
    quest->questText->wrap = false;
    for (size_t i = 0; i < quest->stars.size(); ++i) {
        Image* star = Icon("Star (" + std::to_string(i) + ")", r, "Star", {0, 0}, 15);
        auto* rt = star->GetComponent<RectTransform>();
        rt->SetAnchors(kBottomLeft, kBottomLeft);
        rt->pivot = kBottomLeft;
        rt->anchoredPosition = {6 + 16 * static_cast<float>(i), 3};
        quest->stars[i] = star;
    }
    quest->processSlider = Progress(r, {58, 7}, side - 150);
    quest->processCounterText =
        BoldText(Anchored("ProcessCounterText", r, kBottomLeft, {side - 88, 1}, {56, 18}), "", 12,
                 TextAnchor::MiddleRight);
    quest->rewardText = BoldText(Anchored("RewardText", r, kBottomLeft, {side - 30, 1}, {34, 18}), "", 12,
                                 TextAnchor::MiddleRight);
    quest->rewardText->color = kGold;
    Button* claim = LabelledButton("ClaimButton", r, kRight, {-4, 0}, {56, size.y - 8}, kAccent,
                                   LanguageLabels::Say("CLAIM"), 12);
    claim->onClick.AddListener([quest](Button&) { quest->ClaimRewards(); });
    quest->claimButton = claim->gameObject();
    claim->gameObject()->SetActive(false);
    return quest;
}

GameObject* QuestScreen(Transform* phone, Phone* router, PhoneNotification* badge, Text* gold) {
    GameObject* screen = AppScreen("Achievements", phone, "QUESTS", "CloseAchievements", router);
    const Vector2 area{kScreenWidth, kAppHeight - kHeaderHeight};
    GameObject* panel = Anchored("AchievementPanel", screen->transform(), kBottom, {0, 0}, area);
    constexpr int rows = static_cast<int>(kQuests.size()) / kQuestColumns;
    const Vector2 cell{area.x / kQuestColumns, area.y / rows};
    for (int i = 0; i < static_cast<int>(kQuests.size()); ++i) {
        const Vector2 at{cell.x * static_cast<float>(i / rows) + 2,
                         -cell.y * static_cast<float>(i % rows) - 1};
        QuestRow(panel->transform(), i, at, cell - Vector2{4, 2}, gold);
    }
    badge->achievementPanel = panel;
    return screen;
}

GameObject* EmptyBattery(Transform* phone, Phone* p) {
    GameObject* screen = Screen("NullBattery", phone, kEmpty);
    Transform* s = screen->transform();
    Icon("Icon", s, "Battery", {0, 70}, 90, {1, 0.25f, 0.2f, 1});
    Words(Anchored("Title", s, kCentre, {0, 12}, {500, 30}), "BATTERY EMPTY", 22);
    Words(Anchored("Hint", s, kCentre, {0, -22}, {560, 26}), "Watch a video to charge the phone.", 16);
    Button* charge = LabelledButton("ChargeBattery", s, kCentre, {0, -80}, {200, 48}, kAccent,
                                    LanguageLabels::Say("CHARGE"), 20);
    charge->onClick.AddListener([p](Button&) { p->ChargeBattery(); });
    return screen;
}

}  // namespace

void BuildPhone(GameObject* canvas) {
    Transform* c = canvas->transform();
    // The phone button: the top of the phone, peeking out from under the bottom edge, left of the
    // middle, clear of the speed dial, the steering arrows, the garage's car card and look button.
    Image* button = Panel("OpenPhone", c, kBottom, {-173, 0}, {80, 58}, kBody);
    Icon("Icon", button->transform(), "Phone", {0, 9}, 34);
    Words(Anchored("Text", button->transform(), kBottom, {0, 2}, {78, 16}), "PHONE", 13);
    Image* body = Panel("Phone", c, kBottom, {0, Phone::kClosedY}, kPhoneSize, kBody);
    body->GetComponent<RectTransform>()->pivot = kCentre;
    Transform* t = body->transform();
    auto* phone = body->gameObject()->AddComponent<Phone>();
    auto* badge = body->gameObject()->AddComponent<PhoneNotification>();
    phone->phoneButton = button->gameObject();
    Text* number = nullptr;
    badge->notificationBell = Badge("NotificationBell", "NotificationNumber", button->transform(), &number);
    badge->notificationNumber = number;

    auto* open = button->gameObject()->AddComponent<Button>();
    open->shortcutKey = "P";
    open->onClick.AddListener([phone](Button& b) {
        phone->OpenClosewithButtons(b);
        phone->AnimatePhone(true);
    });

    StatusBar(t, phone);
    Transform* gold = FindDeepChild(c, "PMoneyText");
    // The screens the router finds by name; the apps' own screens come first, so that each name
    // finds its screen before the home screen's icon of the same name.
    // The camera's live view lies under the camera app, whose shutter and last photo sit on it.
    GameObject* photoCamera = BodyScreen("PhotoCamera", t);
    GameObject* camera = AppScreen("Camera", t, "CAMERA", "CloseCamera", phone);
    camera->GetComponent<Image>()->color.a = 0;
    GameObject* galery = AppScreen("Galery", t, "GALLERY", "CloseGalery", phone);
    GameObject* selectedPhoto = BodyScreen("SelectedPhoto", t);
    GameObject* music = AppScreen("Music", t, "MUSIC", "CloseMusic", phone);
    GameObject* internet = AppScreen("Internet", t, "INTERNET", "CloseInternet", phone);
    GameObject* games = AppScreen("Games", t, "GAMES", "CloseDualo", phone);
    GameObject* dualoGame = DualoWorld();
    GameObject* dualoUi = DualoFrame("DualoUI", t, {kScreenX, kAppY - kHeaderHeight / 2});
    std::vector<GameObject*> screens{
        photoCamera,
        camera,
        galery,
        selectedPhoto,
        music,
        internet,
        QuestScreen(t, phone, badge, gold ? gold->gameObject()->GetComponent<Text>() : nullptr),
        games,
        dualoGame,
        dualoUi,
    };
    // The mini-game stands upright in the middle of the games app, under its header: its picture
    // on the app's screen, its own screens over it.
    GameObject* view = DualoFrame("DualoView", games->transform(), {0, -kHeaderHeight / 2});
    view->SetActive(true);
    BuildDualo({view->transform(), dualoGame->transform(), dualoUi->transform()});
    BuildPhoneApps(body->gameObject(),
                   {camera->transform(), photoCamera->transform(), galery->transform(),
                    selectedPhoto->transform(), music->transform(), internet->transform()});
    GameObject* idle = Screen("VelonixScreen", t, kWallpaper, true);
    Words(Stretched("Brand", idle->transform()), "VELONIX", 40)->color = {1, 1, 1, 0.85f};
    screens.push_back(idle);
    screens.push_back(HomeScreen(t, phone, badge));
    // Last, over every other screen: an empty battery covers whatever the router shows.
    screens.push_back(EmptyBattery(t, phone));
    for (GameObject* s : screens) phone->Panels.emplace_back(s);

    // On the top corner of the wide edge, a little over it: on screen from the slide's first frames.
    Image* close = Panel("ClosePhone", t, kTopRight, {-(kRightEdge - 44) / 2, 10}, {44, 44}, kTrack);
    close->sprite.texture = Icons::Get("Disc");
    Icon("Icon", close->transform(), "Down", {0, 0}, 26);
    close->gameObject()->AddComponent<Button>()->onClick.AddListener([phone](Button& b) {
        phone->OpenClosewithButtons(b);
        phone->AnimatePhone(false);
    });
}

}  // namespace phone_builder
