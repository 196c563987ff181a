/*
 * Tests the menu where the player picks one of two garages, the first free and the second bought
 * once for money and gold together. Load builds the scene anew and runs a frame so that the menu
 * starts with the profile as the test left it; keys must therefore be set before Load. Press
 * clicks a garage button, whose listener passes the button to SelectGarage, and one more frame
 * completes the change of scene. Profile then tells what was paid, owned and remembered.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/TextNote.h"
#include "game/profile/GarageSelect.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <string>

namespace tv::test {
namespace {

class GarageSelectTest : public GameTest {
protected:
    GarageSelectTest() {
        for (const char* scene : {"Garage", "Garage2"}) Engine::RegisterScene(scene, [](Scene&) {});
    }
    // With withLabel false the new7Cars field stays unset, and the menu has to start and sell
    // without it.
    void Load(bool withLabel = true) {
        Engine::RegisterScene("GarageMenu", [this, withLabel](Scene&) {
            select_ = GameObject::Create("Canvas")->AddComponent<GarageSelect>();
            // Each button bears the name of its garage and is itself the argument, so one listener
            // serves both. It reads select_ at the click, which makes it use the menu of the
            // latest load.
            for (const char* garage : {"Garage", "Garage2"})
                GameObject::Create(garage)->AddComponent<Button>()->onClick.AddListener(
                    [this](Button& b) { select_->SelectGarage(b); });
            select_->Lock1 = GameObject::Create("Lock1");
            select_->Lock2 = GameObject::Create("Lock2");
            select_->Lock3 = GameObject::Create("Lock3");
            GameObject* loading = GameObject::Create("Loading");
            loading->SetActive(false);
            select_->Loading = loading;
            if (withLabel) select_->new7Cars = GameObject::Create("new7Cars")->AddComponent<Text>();
        });
        ASSERT_TRUE(app_->engine().LoadSceneNow("GarageMenu"));
        Frames(1);
    }
    void Press(const char* garage) { GameObject::Find(garage)->GetComponent<Button>()->Click(); }
    std::string SceneName() const { return app_->engine().activeScene()->name(); }
    // A single padlock left is enough for true. FindAny also finds inactive objects, so the
    // padlocks have to be gone from the scene and not merely hidden.
    static bool Locked() {
        return GameObject::FindAny("Lock1") || GameObject::FindAny("Lock2") || GameObject::FindAny("Lock3");
    }

    GarageSelect* select_ = nullptr;
};

TEST_F(GarageSelectTest, TheFirstGarageIsFreeAndRemembered) {
    Load();
    Press("Garage");
    // The loading picture is up straight after the press, before the frame in which the scene
    // changes.
    EXPECT_TRUE(GameObject::FindAny("Loading")->activeSelf());
    Frames(1);
    EXPECT_EQ(SceneName(), "Garage");
    EXPECT_EQ(Profile::GetString(ProfileKeys::SelectedGarageName), "Garage");
    EXPECT_TRUE(Profile::GetBool(ProfileKeys::isSelectedGarage));
}

TEST_F(GarageSelectTest, TheSecondGarageIsBoughtWithMoneyAndGoldTogether) {
    struct Case {
        int money, gold;
        bool bought;
    };
    // The price is 450000 money and 5000 gold. In the first two cases one of them is short by 1,
    // and then neither is taken. The last case leaves 900000 - 450000 = 450000 money and 7000 -
    // 5000 = 2000 gold.
    for (const Case c : {Case{449999, 5000, false}, Case{450000, 4999, false}, Case{450000, 5000, true},
                         Case{900000, 7000, true}}) {
        // The profile carries over between cases. Without this reset the garage bought in the
        // third case would open free in the fourth, and nothing would be charged.
        Profile::SetBool(ProfileKeys::Garage2, false);
        Profile::SetBool(ProfileKeys::isSelectedGarage, false);
        Profile::SetInt(ProfileKeys::Money, c.money);
        Profile::SetInt(ProfileKeys::PMoney, c.gold);
        Load();
        EXPECT_EQ(GameObject::Find("new7Cars")->GetComponent<Text>()->text, "7 NEW CARS");
        Press("Garage2");
        Frames(1);
        EXPECT_EQ(Profile::GetBool(ProfileKeys::Garage2), c.bought) << c.money << " " << c.gold;
        EXPECT_EQ(Profile::GetInt(ProfileKeys::Money), c.bought ? c.money - 450000 : c.money);
        EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), c.bought ? c.gold - 5000 : c.gold);
        EXPECT_EQ(SceneName(), c.bought ? "Garage2" : "GarageMenu");
        EXPECT_EQ(Profile::GetBool(ProfileKeys::isSelectedGarage), c.bought);
        // A refusal leaves the menu open with its padlocks on and shows the message for 1 second.
        if (!c.bought) {
            EXPECT_EQ(TextNote::translatedSentence.get(), "Money or Gold is not enough.");
            EXPECT_EQ(TextNote::maxDurationSec.get(), 1.f);
            EXPECT_TRUE(Locked());
        }
    }
}

TEST_F(GarageSelectTest, TheBoughtGarageOpensFreeWithoutPadlocks) {
    Profile::SetBool(ProfileKeys::Garage2, true);
    // 10 is far below the price, so the garage can open only because it is already owned, and the
    // unchanged balance shows that nothing was charged.
    Profile::SetInt(ProfileKeys::Money, 10);
    Load(false);
    EXPECT_FALSE(Locked());
    Press("Garage2");
    Frames(1);
    EXPECT_EQ(SceneName(), "Garage2");
    EXPECT_EQ(Profile::GetInt(ProfileKeys::Money), 10);
    EXPECT_EQ(Profile::GetString(ProfileKeys::SelectedGarageName), "Garage2");
}

TEST_F(GarageSelectTest, BuyingTakesThePadlocksOffAtOnce) {
    // Both balances match the price exactly, so the purchase goes through and leaves 0 of each.
    Profile::SetInt(ProfileKeys::Money, 450000);
    Profile::SetInt(ProfileKeys::PMoney, 5000);
    Load(false);  // the label may be absent
    Press("Garage2");
    Frames(1);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::Money), 0);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::PMoney), 0);
    EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace tv::test
