/*
 * Checks the garage menu's buttons: start, buying and opening maps, selecting a car, changing
 * scene and the small ones. A press is a direct call of the menu method, and the outcome is read
 * from the profile, the notification line and the black screen. Scene changes are not carried
 * through; Loading looks at the black screen and the scene name waiting in it. What Enter stores
 * depends on the active scene, so derived fixtures start the same garage under other scene names.
 */
#include "GarageFixture.h"

#include "engine/core/Time.h"
#include "engine/platform/Browser.h"
#include "game/menu/ModeManager.h"
#include "game/profile/CharacterMenu.h"

namespace tv::test {
namespace {

class GarageMenu : public Garage {
protected:
    // The frame lets the menu run its start code, so whatever a test stores in the profile comes
    // after it.
    explicit GarageMenu(const std::string& scene = "Garage") : Garage(scene) { Frames(1); }
    bool Loading(const std::string& scene) const {
        // Both parts are needed: the name is static and can be left from an earlier change, and
        // the active screen alone does not tell which scene is meant.
        return black->activeSelf() && BlackScreen::SceneName.get() == scene;
    }
};

TEST_F(GarageMenu, StartShowsTheTitleAtNormalSpeed) {
    EXPECT_FALSE(menu->phone->activeSelf());
    EXPECT_FALSE(menu->onFootControls->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(menu->oyunURL, "https://torqueville.example.com/store");
    EXPECT_EQ(Shown("LevelText"), "Level 1");
}

TEST_F(GarageMenu, MapStarsAreCappedAtTwentyFiveAndShownWithTwoDigits) {
    struct Case {
        const char* map;
        int stored, kept;
        const char* shown;
    };
    // The cases are in a different order from the menu's text list, so a count written to the
    // wrong map's text would be noticed.
    const Case cases[] = {{"Forest", 30, 25, "25/25"},
                          {"City", 3, 3, "03/25"},
                          {"Desert2", 0, 0, "00/25"},
                          {"SnowyMountains", 25, 25, "25/25"}};
    for (const Case& c : cases) Profile::SetInt(std::string(c.map) + "_HadStarCount", c.stored);
    // The fixture's own menu has already started, so a second one is made to run the start code on
    // the stars just stored. It writes to the same texts.
    auto* again = GameObject::Create("Canvas2")->AddComponent<Menu>();
    again->mapStarTexts = menu->mapStarTexts;
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        EXPECT_EQ(Profile::GetInt(std::string(c.map) + "_HadStarCount"), c.kept);
        EXPECT_EQ(StarTextOf(c.map)->text, c.shown);
    }
}

TEST_F(GarageMenu, TheFirstStartShowsTheTipAndOpensTheRewardsLater) {
    menu->StartButton();
    EXPECT_TRUE(menu->phone->activeSelf());
    EXPECT_FALSE(menu->titlePanel->activeSelf());
    EXPECT_TRUE(menu->onFootControls->activeSelf());
    EXPECT_TRUE(TextNote::Visible());
    EXPECT_EQ(TextNote::textNote->get()->text, "Tip: Collect 5 stars to level up.");
    EXPECT_TRUE(Profile::GetBool("OneTimeShowinFirstPlay"));
    // Only the pending call is checked here; the test does not wait for the rewards to open.
    EXPECT_TRUE(menu->IsInvoking());
    // Empties the line, so that a tip shown again by the second start would be seen.
    TextNote::TextNotification("", 0);
    menu->StartButton();
    EXPECT_EQ(TextNote::textNote->get()->text, "");
}

TEST_F(GarageMenu, PremiumMapIsBoughtOnOnePressAndOpenedOnTheNext) {
    // Exactly the price, so the purchase must also go through when nothing is left over.
    Profile::SetInt("Money", 250000);
    menu->OpenScene(MapButtonOf("SnowyMountains"));
    EXPECT_EQ(Profile::GetInt("Money"), 0);
    EXPECT_TRUE(Profile::GetBool("SnowyMountains"));
    EXPECT_EQ(Shown("MoneyText"), "0");
    // The first press only buys; the map is not opened along with it.
    EXPECT_FALSE(black->activeSelf());
    Frames(1);  // the padlocks go at the end of the frame
    EXPECT_EQ(GameObject::FindAny("Canvas/MapsPanel/SnowyMountains/LockIcon"), nullptr);
    EXPECT_EQ(GameObject::FindAny("Canvas/MapsPanel/SnowyMountains/LockShadow"), nullptr);
    EXPECT_NE(GameObject::FindAny("Canvas/MapsPanel/SnowyMountains/Frame"), nullptr);
    EXPECT_NE(GameObject::FindAny("Canvas/MapsPanel/Desert2/LockIcon"), nullptr);

    menu->OpenScene(MapButtonOf("SnowyMountains"));
    EXPECT_TRUE(Loading("SnowyMountains"));
    // The map was pressed twice but counts as one played map.
    EXPECT_EQ(Profile::GetInt("QuestPlayedMapCount"), 1);
}

TEST_F(GarageMenu, TooLittleMoneyForAPremiumMapStillCountsItPlayed) {
    // One less than the price. The quest count grows even though the purchase is refused, and the
    // second press must not raise it again.
    Profile::SetInt("Money", 249999);
    for (int press = 0; press < 2; ++press) menu->OpenScene(MapButtonOf("Desert2"));
    EXPECT_EQ(Profile::GetInt("QuestMapDesert2"), 1);
    EXPECT_EQ(Profile::GetInt("QuestPlayedMapCount"), 1);
    EXPECT_EQ(Profile::GetInt("Money"), 249999);
    EXPECT_FALSE(Profile::GetBool("Desert2"));
    EXPECT_EQ(TextNote::textNote->get()->text, "Money is not enough.");
    EXPECT_FALSE(black->activeSelf());
}

TEST_F(GarageMenu, BoughtPremiumMapsLoseTheirPadlocksAtStart) {
    Profile::SetBool("Desert2", true);
    // The purchase was stored after the first menu had started, so a second menu is given the same
    // buttons to read it at its own start.
    auto* again = GameObject::Create("Canvas2")->AddComponent<Menu>();
    again->desert2Button = menu->desert2Button;
    again->snowyMountainsButton = menu->snowyMountainsButton;
    Frames(2);
    EXPECT_EQ(GameObject::FindAny("Canvas/MapsPanel/Desert2/LockIcon"), nullptr);
    EXPECT_NE(GameObject::FindAny("Canvas/MapsPanel/SnowyMountains/LockIcon"), nullptr);
}

TEST_F(GarageMenu, TheModeDecidesWhichSceneAMapButtonLoads) {
    // Marked as bought, otherwise the press in the table would try to buy the map instead of
    // opening it.
    Profile::SetBool("SnowyMountains", true);
    struct Case {
        const char* mode;
        const char* map;
        const char* loads;  // nullptr: refused
    };
    // Night mode swaps the city for its night scene and refuses Forest, while the bought premium
    // map still loads under its own name.
    const Case cases[] = {
        {"Normal", "City", "City"},
        {"Normal", "Forest", "Forest"},
        {"Night", "City", "City_Night"},
        {"Night", "Forest", nullptr},
        {"Night", "SnowyMountains", "SnowyMountains"},
        {"Surf", "Forest", "Forest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.map);
        ModeManager::usingMode = c.mode;
        // A round that loads leaves the screen active and the name set, which would make a later
        // refusal look like a load.
        black->SetActive(false);
        BlackScreen::SceneName = "";
        TextNote::TextNotification("", 0);
        menu->OpenScene(MapButtonOf(c.map));
        if (c.loads) {
            EXPECT_TRUE(Loading(c.loads));
        } else {
            EXPECT_FALSE(black->activeSelf());
            EXPECT_EQ(TextNote::textNote->get()->text, "Night mode is only active in the city map.");
            EXPECT_FLOAT_EQ(TextNote::maxDurationSec, 3.f);
        }
    }
    // Opening a map leaves the mode as the last round set it.
    EXPECT_EQ(ModeManager::usingMode.get(), "Surf");
}

TEST_F(GarageMenu, SelectingACarInTheGarageRemembersItAndOpensTheMaps) {
    HumanController::SelectedCar = 4;
    menu->Enter();
    EXPECT_TRUE(menu->scenesPanel->activeSelf());
    EXPECT_FALSE(menu->phone->activeSelf());
    EXPECT_TRUE(Profile::GetBool("isEverEnterCarinGarage"));
    EXPECT_EQ(Profile::GetInt("UsingGarage"), 1);
    EXPECT_EQ(Profile::GetInt("Garage1SelectedCar"), 4);
    // The mark for the other garage stays unset, so each garage remembers its car on its own.
    EXPECT_FALSE(Profile::GetBool("isEverEnterCarinGarage2"));
    menu->Scenes_Passive();
    EXPECT_FALSE(menu->scenesPanel->activeSelf());
}

class SecondGarage : public GarageMenu {
protected:
    SecondGarage() : GarageMenu("Garage2") {}
};

TEST_F(SecondGarage, SelectingACarRemembersItForTheSecondGarage) {
    HumanController::SelectedCar = 9;
    menu->Enter();
    EXPECT_TRUE(Profile::GetBool("isEverEnterCarinGarage2"));
    EXPECT_EQ(Profile::GetInt("UsingGarage"), 2);
    EXPECT_EQ(Profile::GetInt("Garage2SelectedCar"), 9);
    EXPECT_EQ(Profile::GetInt("Garage1SelectedCar"), 0);
}

class OtherScene : public GarageMenu {
protected:
    OtherScene() : GarageMenu("Workshop") {}
};

TEST_F(OtherScene, SelectingACarOutsideTheGaragesStoresNothing) {
    HumanController::SelectedCar = 3;
    menu->Enter();
    EXPECT_TRUE(menu->scenesPanel->activeSelf());
    // Flags and numbers are all read as integers, so one check covers both kinds: a key that was
    // not stored gives 0.
    for (const char* key : {"isEverEnterCarinGarage", "isEverEnterCarinGarage2", "UsingGarage",
                            "Garage1SelectedCar", "Garage2SelectedCar"})
        EXPECT_EQ(Profile::GetInt(key), 0) << key;
}

TEST_F(GarageMenu, LeavingForTheCharacterOrGarageSceneGoesThroughTheBlackScreen) {
    menu->ChangeScenetoGarageMenu();
    EXPECT_TRUE(Loading("GarageMenu"));
    // Checked before the second change, because only the way to the characters sets this flag.
    EXPECT_FALSE(CharacterMenu::isComeOtherScene);
    menu->ChangeScenetoCharacters();
    EXPECT_TRUE(Loading("Characters"));
    EXPECT_TRUE(CharacterMenu::isComeOtherScene);
}

TEST_F(GarageMenu, SmallButtons) {
    menu->HumanJump();
    EXPECT_TRUE(HumanController::JumpBool);
    menu->Credits_ActivePasive(true);
    EXPECT_TRUE(menu->creditsPanel->activeSelf());
    menu->Credits_ActivePasive(false);
    EXPECT_FALSE(menu->creditsPanel->activeSelf());
    menu->Rate();
    EXPECT_EQ(Browser::LastOpened(), "https://torqueville.example.com/store");
    menu->Exit();
    // Exit only records the request, so the application is still there to be asked.
    EXPECT_TRUE(app_->quitRequested());
}

}  // namespace
}  // namespace tv::test
