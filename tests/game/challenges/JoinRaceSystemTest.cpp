/*
 * Checks a race's entry panel: what a race costs and pays, how the lap and length choices cycle,
 * and when the go button is offered. The price rules are tested as plain functions; the rest
 * drives a component wired to a button and two text widgets. Its counters hold the choices, and
 * the tests check that texts, price and button follow from them and from the profile's money.
 */
#include "game/challenges/JoinRaceSystem.h"

#include "tests/game/GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/profile/Profile.h"

namespace tv::test {
namespace {

// The rows fit a price of 2000 a lap plus 3500 a length step, and a prize of the price times the
// sum of laps and length: 4 laps of length 3 cost 8000 + 10500 = 18500 and pay 18500 times 7.
TEST(JoinRacePrices, PriceAndPrizeFollowLapsAndLength) {
    const struct {
        int laps, road, price, prize;
    } cases[] = {{1, 1, 5500, 11000}, {4, 3, 18500, 129500}, {2, 2, 11000, 44000}, {4, 1, 11500, 57500}};
    for (const auto& c : cases) {
        EXPECT_EQ(JoinRaceSystem::EntryPrice(c.laps, c.road), c.price)
            << c.laps << " laps, length " << c.road;
        EXPECT_EQ(JoinRaceSystem::FirstPrize(c.laps, c.road), c.prize)
            << c.laps << " laps, length " << c.road;
    }
}

class JoinRaceTest : public GameTest {
protected:
    JoinRaceTest() {
        GameObject* g = GameObject::Create("JoinRace");
        entry = g->AddComponent<JoinRaceSystem>();
        GameObject* go = GameObject::Create("goButton");
        entry->goButton = go;
        entry->lapText = GameObject::Create("lapText")->AddComponent<Text>();
        entry->roadText = GameObject::Create("roadText")->AddComponent<Text>();
    }
    JoinRaceSystem* entry = nullptr;
};

TEST_F(JoinRaceTest, LapsAndLengthWrapRound) {
    const struct {
        bool up;
        int laps;
    } lapSteps[] = {{false, 4}, {true, 1}, {true, 2}, {true, 3}, {true, 4}, {true, 1}};
    for (const auto& s : lapSteps) {
        entry->SetLap(s.up);
        EXPECT_EQ(entry->lapCount, s.laps);
        EXPECT_EQ(entry->lapText->text, std::to_string(s.laps));
    }
    const struct {
        bool up;
        const char* name;
    } roadSteps[] = {{false, "Long"}, {false, "Middle"}, {true, "Long"}, {true, "Short"}};
    for (const auto& s : roadSteps) {
        entry->SetRoad(s.up);
        EXPECT_EQ(entry->roadText->text, s.name);
    }
}

TEST_F(JoinRaceTest, TheStartIsOfferedWhenTheMoneyCoversThePrice) {
    // 5500 is the price of the initial choice, one lap of length 1; having exactly that much is
    // enough.
    for (const auto& [money, offered] : {std::pair{5500, true}, {5499, false}, {0, false}, {100000, true}}) {
        Profile::SetInt("Money", money);
        entry->ChangePricePrize();
        EXPECT_EQ(entry->goButton->activeSelf(), offered) << money;
    }
}

TEST_F(JoinRaceTest, ThePanelShowsTheLapsAndLengthATournamentRoundLeft) {
    entry->SetLap(true);  // the player's choice: 2 laps
    entry->lapCount = 4;  // a tournament round sets them directly
    entry->roadCount = 3;
    GameObject* car = GameObject::Create("car");
    car->tag = "PlayerCar";
    // Writing the counters directly leaves the lap text at 2, so the car's entry has to refresh
    // the texts and the price.
    entry->OnTriggerEnter(*car->AddComponent<BoxCollider>());
    EXPECT_EQ(entry->lapText->text, "4");
    EXPECT_EQ(entry->roadText->text, "Long");
    EXPECT_EQ(entry->entryPrice, JoinRaceSystem::EntryPrice(4, 3));
}

}  // namespace
}  // namespace tv::test
