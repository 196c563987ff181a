/*
 * Exercises the car shop of the garage: the starting money, the prices, buying in either currency
 * and the markers that show which cars are owned. Balances, owned cars and the quest count live in
 * Profile, where the tests set them up and read them back. A purchase takes two steps, WalkTo to
 * choose the car and Buy to pay for it. The shop also keeps the last price and currency it looked
 * up, and several tests check that this leftover state does no harm.
 */
#include "../menu/GarageFixture.h"

#include "game/profile/ProfileKeys.h"

#include <limits>

namespace tv::test {
namespace {

class CarShop : public Garage {
protected:
    CarShop() {
        scirocco = Car("Scirocco_withDoor");
        sahin = Car("Sahin_withDoor");
        Frames(1);  // the shop and the markers start
    }
    GameObject* scirocco = nullptr;
    GameObject* sahin = nullptr;
};

// The first garage start on a new profile: the shop grants 100000 money and 200 gold, then
// the menu's first-run gold step sets the gold to 150. The texts show what the profile holds.
TEST_F(CarShop, FirstStartGrantsMoneyThenTheMenuSetsTheGold) {
    EXPECT_EQ(Profile::GetInt("Money"), 100000);
    EXPECT_EQ(Profile::GetInt("PMoney"), 150);
    EXPECT_TRUE(Profile::GetBool("StartMoney"));
    EXPECT_TRUE(Profile::GetBool("BoyamaBaslangic"));
    EXPECT_EQ(Shown("MoneyText"), "100000");
    EXPECT_EQ(Shown("PMoneyText"), "150");
    // 7 is neither the 200 of the grant nor the 150 of the menu step, so a second run of either
    // would show.
    Profile::SetInt("PMoney", 7);
    shop->GetMoney();  // the grant is made once per profile
    menu->RemainingPaintCount();
    EXPECT_EQ(Profile::GetInt("Money"), 100000);
    EXPECT_EQ(Profile::GetInt("PMoney"), 7);
}

TEST_F(CarShop, PurchasesCompareTheBalanceOfTheCarsCurrency) {
    struct Case {
        const char* car;
        const char* balanceKey;
        int balance;
        bool bought;
        int left;
    };
    // The Scirocco costs 60000 money and the Sahin 1500 gold; a balance equal to the price is
    // enough and one less is refused. The smallest int guards the comparison: taking 60000 from it
    // would overflow and could pass for a large balance.
    const Case cases[] = {
        {"Scirocco_withDoor", "Money", 60000, true, 0},
        {"Scirocco_withDoor", "Money", 59999, false, 59999},
        {"Sahin_withDoor", "PMoney", 1499, false, 1499},
        {"Sahin_withDoor", "PMoney", 1500, true, 0},
        {"Scirocco_withDoor", "Money", std::numeric_limits<int32_t>::max(), true,
         std::numeric_limits<int32_t>::max() - 60000},
        {"Scirocco_withDoor", "Money", std::numeric_limits<int32_t>::min(), false,
         std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.car) + " with " + std::to_string(c.balance));
        // The cases share one profile, so ownership and the message are reset each time; otherwise
        // an earlier purchase or refusal would show in the next case. The quest count is not reset
        // but compared with its value before the purchase.
        Profile::SetBool(c.car, false);
        Profile::SetInt(c.balanceKey, c.balance);
        TextNote::TextNotification("", 0);
        const int quests = Profile::GetInt("QuestBuyCarCount");
        WalkTo(std::string(c.car) == "Sahin_withDoor" ? sahin : scirocco);
        shop->Buy();
        EXPECT_EQ(Profile::GetBool(c.car), c.bought);
        EXPECT_EQ(Profile::GetInt(c.balanceKey), c.left);
        EXPECT_EQ(Profile::GetInt("QuestBuyCarCount"), quests + (c.bought ? 1 : 0));
        EXPECT_EQ(TextNote::textNote->get()->text, c.bought ? "" : "Money is not enough.");
        if (!c.bought) {
            EXPECT_FLOAT_EQ(TextNote::maxDurationSec, 1.f);
        }
    }
}

TEST_F(CarShop, AMoneyCarIsChargedInMoneyAfterAGoldLookUp) {
    Profile::SetInt("Money", 70000);
    Profile::SetInt("PMoney", 5000);
    // This look-up leaves the currency on gold. Buy has to look up the car the player now faces,
    // or the price would come out of the 5000 gold; done rightly, 70000 - 60000 leaves 10000
    // money.
    shop->GetCarValue("Sahin_withDoor");
    EXPECT_FALSE(shop->isMoneyorPMoney);
    WalkTo(scirocco);
    shop->Buy();
    EXPECT_TRUE(Profile::GetBool("Scirocco_withDoor"));
    EXPECT_EQ(Profile::GetInt("Money"), 10000);
    EXPECT_EQ(Profile::GetInt("PMoney"), 5000);
    EXPECT_EQ(Shown("MoneyText"), "10000");
}

TEST_F(CarShop, AnUnknownCarCostsNothingAndKeepsTheCurrency) {
    shop->GetCarValue("Sahin_withDoor");
    // An unknown name sets the price to 0 but leaves the currency flag alone, so it still reads
    // false from the Sahin before it.
    shop->GetCarValue("Tractor_withDoor");
    EXPECT_EQ(shop->activeCarValue, 0);
    EXPECT_FALSE(shop->isMoneyorPMoney);
}

TEST_F(CarShop, ThePriceShowsWithTheIconAndColourOfItsCurrency) {
    shop->moneyColor = Color{0, 1, 0, 1};
    shop->pMoneyColor = Color{1, 0.8f, 0, 1};
    struct Case {
        GameObject* cloth;
        const char* price;
        bool money;
    };
    for (const Case& c : {Case{scirocco, "60000", true}, Case{sahin, "1500", false}}) {
        WalkTo(c.cloth);
        // Exactly one of the two icons is on at a time, and the text takes the colour that goes
        // with it.
        shop->TextCarValue();
        EXPECT_EQ(Shown("CarValueText"), c.price);
        EXPECT_EQ(shop->moneyImage->activeSelf(), c.money);
        EXPECT_EQ(shop->pMoneyImage->activeSelf(), !c.money);
        EXPECT_EQ(shop->carValueText->color, c.money ? shop->moneyColor : shop->pMoneyColor);
    }
}

TEST_F(CarShop, BuyingTurnsTheCarsMarkerOpen) {
    locks->open = Color{0, 1, 0, 1};
    locks->close = Color{1, 0, 0, 1};
    // The colours were changed after the markers started, so they are applied by hand here. After
    // Buy no such call follows: the purchase has to repaint the marker itself.
    locks->LockControl();
    auto markerColor = [](const char* name) {
        return GameObject::FindAny(name)->GetComponent<Renderer>()->material()->color;
    };
    EXPECT_EQ(markerColor("SciroccoLock"), locks->close);
    Profile::SetInt("Money", 60000);
    WalkTo(scirocco);
    shop->Buy();
    EXPECT_EQ(markerColor("SciroccoLock"), locks->open);
    EXPECT_EQ(markerColor("SahinLock"), locks->close);
}

TEST_F(CarShop, OneMarkerIsShownOrHiddenByCarName) {
    // The car name is matched to its marker, Sahin_withDoor to SahinLock, and the other marker
    // keeps its state.
    locks->PassiveActiveLockObj("Sahin_withDoor", false);
    EXPECT_FALSE(GameObject::FindAny("SahinLock")->activeSelf());
    EXPECT_TRUE(GameObject::FindAny("SciroccoLock")->activeSelf());
    locks->PassiveActiveLockObj("Sahin_withDoor", true);
    EXPECT_TRUE(GameObject::FindAny("SahinLock")->activeSelf());
}

}  // namespace
}  // namespace tv::test
