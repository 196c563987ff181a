/*
 * Runs the garage menu's panels, map list and ways out. Start brings the display in line with the
 * profile, and from then on button handlers switch panels and write choices back to it. Leaving
 * for a map takes two steps: Enter records the garage and the car that CarSpawn will read in the
 * map, then OpenScene decides whether the pressed map may open and under which scene name. Scene
 * changes made here go through LoadWithBlackScreen, which hands the name to BlackScreen and
 * activates it.
 */
#include "game/menu/Menu.h"

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/Settings.h"
#include "game/character/HumanController.h"
#include "game/menu/BlackScreen.h"
#include "game/menu/ModeManager.h"
#include "game/menu/OpenBrowser.h"
#include "game/menu/TextNote.h"
#include "game/profile/CharacterMenu.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <fmt/format.h>

namespace {

// References the scene leaves unset are skipped, so a menu without some panel still works.
void SetActive(const tv::Ref<tv::GameObject>& g, bool active) {
    if (g) g->SetActive(active);
}

// The padlock decorations of a premium map button: its children whose names contain "Lock".
void RemovePadlocks(tv::GameObject* button) {
    if (!button) return;
    tv::Transform* t = button->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->name().find("Lock") != std::string::npos)
            tv::Destroy(t->GetChild(i)->gameObject());
}

// These names are also the profile flags that record the purchase, which is why OpenScene can pass
// the map name itself to GetBool and SetBool.
bool IsPremiumMap(const std::string& map) {
    return map == ProfileKeys::SnowyMountains || map == ProfileKeys::Desert2;
}

}  // namespace

void Menu::Start() {
    if (!settings) settings = Settings::Load();
    oyunURL = settings->OyunURL;
    SetActive(phone, false);
    // The first-run gold has to be granted before the balances are read, or a new profile would
    // show the old amount.
    RemainingPaintCount();
    ShowBalances();
    SetActive(onFootControls, false);
    // The time scale is shared by all scenes, so a slowed or paused value would otherwise carry
    // over into the garage.
    tv::Time::timeScale = 1.f;
    if (Profile::GetBool(ProfileKeys::SnowyMountains)) RemovePadlocks(snowyMountainsButton.get());
    if (Profile::GetBool(ProfileKeys::Desert2)) RemovePadlocks(desert2Button.get());
    ShowMapStars();
    // Called once directly because the first repeat comes only after 4 s.
    LevelSystem();
    InvokeRepeating([this] { LevelSystem(); }, kLevelPollSeconds, kLevelPollSeconds);
}

void Menu::ShowBalances() {
    if (tv::Text* t = moneyText.get()) t->text = std::to_string(Profile::GetInt(ProfileKeys::Money));
    if (tv::Text* t = pMoneyText.get()) t->text = std::to_string(Profile::GetInt(ProfileKeys::PMoney));
}

void Menu::ShowMapStars() {
    for (const auto& ref : mapStarTexts) {
        tv::Text* t = ref.get();
        if (!t) continue;
        const tv::Transform* parent = t->transform()->parent();
        // The button's name is the map's name and selects the star counter, so the text has to sit
        // exactly two levels below it; renaming a button would show another counter.
        const tv::Transform* button = parent ? parent->parent() : nullptr;
        if (!button) {
            tv::Log::Warn("The map star text {} is not two levels below a map button",
                          t->gameObject()->Path());
            continue;
        }
        const std::string key = ProfileKeys::HadStarCount(button->name());
        int count = Profile::GetInt(key);
        // The cap is also written back: a stored 27 becomes 25 and shows as "25/25", while 7 shows
        // as "07/25".
        if (count > kMapStarCap) {
            count = kMapStarCap;
            Profile::SetInt(key, count);
        }
        t->text = fmt::format("{:02d}/{}", count, kMapStarCap);
    }
}

void Menu::StartButton() {
    SetActive(phone, true);
    SetActive(titlePanel, false);
    SetActive(onFootControls, true);
    // On the first play only, the reward panel opens as the tip's 2.5 s run out. The flag is set
    // at once, so pressing Start again does not repeat either.
    if (!Profile::GetBool(ProfileKeys::OneTimeShowinFirstPlay)) {
        TextNote::TextNotification("Tip: Collect 5 stars to level up.", 2.5f);
        Invoke([this] { LevelRewardPanel(); }, 2.5f);
        Profile::SetBool(ProfileKeys::OneTimeShowinFirstPlay, true);
    }
}

// The car index is stored per garage, and UsingGarage tells CarSpawn::SelectedCarKey which one to
// read. In a scene with another name the earlier choice stays as it was.
void Menu::Enter() {
    SetActive(phone, false);
    SetActive(scenesPanel, true);
    const std::string scene = tv::Engine::Current()->activeScene()->name();
    if (scene == "Garage") {
        Profile::SetBool(ProfileKeys::isEverEnterCarinGarage, true);
        Profile::SetInt(ProfileKeys::UsingGarage, 1);
        Profile::SetInt(ProfileKeys::Garage1SelectedCar, HumanController::SelectedCar);
    } else if (scene == "Garage2") {
        Profile::SetBool(ProfileKeys::isEverEnterCarinGarage2, true);
        Profile::SetInt(ProfileKeys::UsingGarage, 2);
        Profile::SetInt(ProfileKeys::Garage2SelectedCar, HumanController::SelectedCar);
    }
}

void Menu::Scenes_Passive() { SetActive(scenesPanel, false); }

void Menu::OpenScene(tv::Button& button) {
    const std::string map = button.gameObject()->name;
    const std::string counted = ProfileKeys::QuestMap(map);
    // The map's own flag lets it add to the played-map count once; the transaction keeps flag and
    // count together.
    if (Profile::GetInt(counted) == 0) {
        Profile::Transaction tx;
        Profile::SetInt(counted, 1);
        Profile::AddInt(ProfileKeys::QuestPlayedMapCount, 1);
    }
    std::string scene = map;
    // Premium maps are handled before the mode check, so an owned one opens under its own name in
    // night mode too.
    if (IsPremiumMap(map)) {
        if (!Profile::GetBool(map)) {
            // The press that buys the map does not open it.
            if (Profile::GetInt(ProfileKeys::Money) < kPremiumMapPrice) {
                TextNote::TextNotification("Money is not enough.", 1);
                return;
            }
            {
                // Payment and ownership belong together, so both are written in one transaction.
                Profile::Transaction tx;
                Profile::AddInt(ProfileKeys::Money, -kPremiumMapPrice);
                Profile::SetBool(map, true);
            }
            ShowBalances();
            RemovePadlocks(button.gameObject());
            return;
        }
    } else if (ModeManager::usingMode.get() == "Night") {
        if (map != "City") {
            TextNote::TextNotification("Night mode is only active in the city map.", 3);
            return;
        }
        // Only the scene name changes; the quest flag above was already taken from "City".
        scene = "City_Night";
    }
    LoadWithBlackScreen(scene);
}

void Menu::LoadWithBlackScreen(const std::string& scene) {
    // The name is set before activation starts the screen's clock; the screen reads it when that
    // clock reaches 2 s.
    BlackScreen::SceneName = scene;
    if (blackScreen)
        blackScreen->SetActive(true);
    else
        tv::Log::Error("The menu has no black screen to load {} with", scene);
}

void Menu::ChangeScenetoCharacters() {
    CharacterMenu::isComeOtherScene = true;
    LoadWithBlackScreen("Characters");
}

void Menu::ChangeScenetoGarageMenu() { LoadWithBlackScreen("GarageMenu"); }

void Menu::HumanJump() { HumanController::JumpBool = true; }

void Menu::Rate() { OpenBrowser::Open(oyunURL); }

void Menu::Credits_ActivePasive(bool isActive) { SetActive(creditsPanel, isActive); }

void Menu::Exit() {
    if (tv::App* app = tv::App::Current()) app->Quit();
}

void Menu::VisitFields(tv::FieldVisitor& v) const {
    v.Field("oyunURL", oyunURL);
    v.Field("isWaitingClosePanel", isWaitingClosePanel);
    // Channels are kept as 0 to 1 and reported on the 0 to 255 scale, so white reads "255 255
    // 255".
    v.Field("bodyTextureColor", fmt::format("{:g} {:g} {:g}", bodyTextureColor.r * 255.f,
                                            bodyTextureColor.g * 255.f, bodyTextureColor.b * 255.f));
    const tv::GameObject* player = Player_Obj->get();
    v.Field("Player_Obj", player ? player->name : std::string());
}
