/*
 * Follows the character scene from loading to the scene the player lands in. Three profile keys,
 * written by Returning, say whether a character was confirmed, whether a garage was chosen and
 * which one; with the static isComeOtherScene they decide if the scene is passed through or stays
 * open. When it stays, BuyButton opens the yes/no panel and AreuSureYesNo carries out the answer,
 * free the first time and for 350 gold later. The static flag must be set before Load, since the
 * menu acts on it when it starts.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/menu/TextNote.h"
#include "game/profile/CharacterMenu.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <algorithm>
#include <string>

namespace tv::test {
namespace {

class CharacterMenuTest : public GameTest {
protected:
    CharacterMenuTest() {
        // The target scenes are empty, as only the name of the active scene is checked. City is
        // registered too, so refusing it as a garage cannot come from the scene being unknown.
        for (const char* scene : {"GarageMenu", "Garage", "Garage2", "City"})
            Engine::RegisterScene(scene, [](Scene&) {});
    }
    // The character scene with its confirm button (free and paid variants) and yes/no panel.
    void Load() {
        // The builder runs at each load and points menu_ at the new menu, so a pointer taken
        // before a later Load must not be used again.
        Engine::RegisterScene("Characters", [this](Scene&) {
            GameObject* buy = GameObject::Create("BuyButton");
            GameObject::Create("Free", buy->transform());
            GameObject::Create("Paid", buy->transform());
            GameObject* panel = GameObject::Create("YesNoPanel");
            panel->SetActive(false);
            menu_ = GameObject::Create("Canvas")->AddComponent<CharacterMenu>();
            menu_->buyButton = buy;
            menu_->yesNoPanel = panel;
        });
        ASSERT_TRUE(app_->engine().LoadSceneNow("Characters"));
    }
    std::string SceneName() const { return app_->engine().activeScene()->name(); }
    // False means either hidden or not there at all; FindAny finds inactive objects as well.
    static bool Active(const char* name) {
        GameObject* g = GameObject::FindAny(name);
        return g && g->activeSelf();
    }
    void Returning(bool choseGarage, const std::string& garage) {
        Profile::SetBool(ProfileKeys::CharacterSelected, true);
        Profile::SetBool(ProfileKeys::isSelectedGarage, choseGarage);
        Profile::SetString(ProfileKeys::SelectedGarageName, garage);
    }

    static long WarningsAboutTheGarage() {
        return std::count_if(Log::Lines().begin(), Log::Lines().end(),
                             [](const std::string& l) { return l.find("is not a garage") != l.npos; });
    }

    CharacterMenu* menu_ = nullptr;
};

TEST_F(CharacterMenuTest, TheFirstConfirmationIsFreeAndLeadsToTheGarageChoice) {
    Load();
    Frames(1);
    EXPECT_TRUE(menu_->isFree);
    EXPECT_TRUE(Active("Free"));
    EXPECT_FALSE(Active("Paid"));
    menu_->BuyButton();
    EXPECT_TRUE(Active("YesNoPanel"));
    menu_->AreuSureYesNo(true);
    Frames(1);
    EXPECT_EQ(SceneName(), "GarageMenu");
    EXPECT_TRUE(Profile::GetBool(ProfileKeys::CharacterSelected));
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestDressUpCount), 0);
}

TEST_F(CharacterMenuTest, AReturningPlayerPassesStraightThrough) {
    struct Case {
        bool choseGarage;
        const char* garage;
        const char* lands;
    };
    // Only Garage and Garage2 are accepted as remembered garages; anything else leads to the
    // choice of garage.
    for (const Case c : {Case{true, "Garage2", "Garage2"}, Case{true, "Garage", "Garage"},
                         Case{false, "", "GarageMenu"},  // confirmed, then left in the garage choice
                         Case{true, "", "GarageMenu"}, Case{true, "Nowhere", "GarageMenu"},
                         // Not garages: no loop in the character scene, no start inside a map.
                         Case{true, "Characters", "GarageMenu"}, Case{true, "City", "GarageMenu"}}) {
        Returning(c.choseGarage, c.garage);
        // The warnings are counted over the whole log, so it is emptied to count this case alone.
        Log::Clear();
        Load();
        Frames(3);
        EXPECT_EQ(SceneName(), c.lands) << c.garage;
        // A warning is due only when a garage was chosen and its name is neither empty nor the
        // scene reached. Nowhere gives one; an empty name gives none, though both land in
        // GarageMenu.
        const bool named = std::string(c.garage) != "" && std::string(c.garage) != c.lands;
        EXPECT_EQ(WarningsAboutTheGarage(), named && c.choseGarage ? 1 : 0) << c.garage;
    }
}

TEST_F(CharacterMenuTest, ComingBackFromAGarageStaysAndAsksForGold) {
    Returning(true, "Garage");
    // Without this flag the same profile would go straight on to Garage, as in the test before.
    CharacterMenu::isComeOtherScene = true;
    Load();
    Frames(2);
    EXPECT_EQ(SceneName(), "Characters");
    EXPECT_FALSE(menu_->isFree);
    EXPECT_FALSE(Active("Free"));
    EXPECT_TRUE(Active("Paid"));
}

TEST_F(CharacterMenuTest, APaidConfirmationCostsGoldAndCountsForTheQuest) {
    Returning(true, "Garage2");
    CharacterMenu::isComeOtherScene = true;
    // Exactly the price: 350 is enough and leaves 0, while the test with 349 is refused.
    Profile::SetInt(ProfileKeys::PMoney, 350);
    Load();
    menu_->BuyButton();
    menu_->AreuSureYesNo(true);
    Frames(1);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), 0);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestDressUpCount), 1);
    EXPECT_EQ(SceneName(), "Garage2");
}

TEST_F(CharacterMenuTest, ConfirmingWithARememberedMapLeadsToTheGarageChoice) {
    // The remembered name is checked on this path as well: after paying, City is turned down with
    // one warning and the choice of garage opens instead.
    Returning(true, "City");
    CharacterMenu::isComeOtherScene = true;
    Profile::SetInt(ProfileKeys::PMoney, 350);
    Load();
    menu_->AreuSureYesNo(true);
    Frames(1);
    EXPECT_EQ(SceneName(), "GarageMenu");
    EXPECT_EQ(WarningsAboutTheGarage(), 1);
}

TEST_F(CharacterMenuTest, ShortOfGoldNothingIsChargedAndThePanelCloses) {
    Returning(true, "Garage");
    CharacterMenu::isComeOtherScene = true;
    Profile::SetInt(ProfileKeys::PMoney, 349);
    Load();
    menu_->BuyButton();
    menu_->AreuSureYesNo(true);
    Frames(1);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), 349);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestDressUpCount), 0);
    EXPECT_FALSE(Active("YesNoPanel"));
    // The refusal stays up for 2 seconds, and the player remains in the scene with the panel
    // closed, free to try again.
    EXPECT_EQ(TextNote::translatedSentence.get(), "Money is not enough.");
    EXPECT_EQ(TextNote::maxDurationSec.get(), 2.f);
    EXPECT_EQ(SceneName(), "Characters");
}

TEST_F(CharacterMenuTest, NoClosesThePanelAndKeepsTheScene) {
    Load();
    menu_->BuyButton();
    menu_->AreuSureYesNo(false);
    Frames(1);
    EXPECT_FALSE(Active("YesNoPanel"));
    // Only a yes marks the character as confirmed, so after a no the first confirmation is still
    // to come.
    EXPECT_FALSE(Profile::GetBool(ProfileKeys::CharacterSelected));
    EXPECT_EQ(SceneName(), "Characters");
}

}  // namespace
}  // namespace tv::test
