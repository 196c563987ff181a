// A race run in the desert as a tournament round: one computer car, the player from the second
// start place ranked out of 2, and at the finish the tournament moves on (a win) or decides the
// rounds left (a loss); afterwards the computer car list is whole again.
#include "../../game/GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/challenges/FinishControl.h"
#include "game/challenges/JoinRaceSystem.h"
#include "game/challenges/RaceTournament.h"
#include "game/challenges/RacingSystem.h"
#include "game/menu/ModeManager.h"
#include "game/profile/Profile.h"

namespace tv::test {
namespace {

// The tournament's side, as the race run sees it.
class Rounds : public Component, public RaceTournament {
public:
    Rounds() { partCounter = 1; }
    int wins = 0, losses = 0;
    void GoNextPart() override { ++wins; }
    void LoseFunction() override { ++losses; }
};

class RaceRun : public GameTest {
protected:
    void SetUp() override {
        ModeManager::usingMode = "Normal";
        Profile::SetInt("Money", 100000);
        ASSERT_TRUE(app_->engine().LoadSceneNow("Desert"));
        Frames(2);
        race = GameObject::Find("Canvas")->GetComponent<RacingSystem>();
        entry = GameObject::FindObjectOfType<JoinRaceSystem>();
        ASSERT_TRUE(race && entry);
        rounds = GameObject::Create("TournamentSystem")->AddComponent<Rounds>();
        race->tournamentSystem = rounds;
        RacingSystem::isInTournament = true;
        entry->ChangePricePrize();
        entry->StartRace();
        for (int i = 0; i < 60 * 10 && !race->isPlacedCarsforRace; ++i) Frames(1);
        ASSERT_TRUE(race->isPlacedCarsforRace);
        Frames(1);
        finish = GameObject::FindObjectOfType<FinishControl>();
        ASSERT_TRUE(finish);
    }
    // A racer's car crosses the finish after its last lap.
    void Finishes(GameObject& car, size_t index) {
        race->laps[index] = race->raceLap;
        finish->OnTriggerEnter(*car.GetComponentInChildren<Collider>());
    }
    void RunOut() {
        for (int i = 0; i < 60 * 6 && race->isStartRace; ++i) Frames(1);
    }
    RacingSystem* race = nullptr;
    JoinRaceSystem* entry = nullptr;
    Rounds* rounds = nullptr;
    FinishControl* finish = nullptr;
};

TEST_F(RaceRun, ATournamentRoundHasOneComputerCarAndTheWinMovesTheTournamentOn) {
    EXPECT_EQ(race->aiCount(), 1);
    EXPECT_EQ(race->aiCars.size(), 1u);
    EXPECT_TRUE(GameObject::Find("AI_M3-E46(Clone)"));
    EXPECT_FALSE(GameObject::Find("AI_Scirocco(Clone)"));
    EXPECT_LT(Distance(race->playerCar->transform()->position(), race->startPoints[1].position), 1.5f);
    EXPECT_EQ(race->rankText->text.substr(race->rankText->text.size() - 2), "/2");
    const int money = Profile::GetInt("Money");
    Finishes(*race->playerCar.get(), 1);
    RunOut();
    EXPECT_EQ(rounds->wins, 1);
    EXPECT_EQ(rounds->losses, 0);
    EXPECT_EQ(Profile::GetInt("Money"), money) << "a tournament round pays no race prize";
    EXPECT_EQ(race->aiCars.size(), 2u);
    EXPECT_FALSE(RacingSystem::isInTournament);
}

TEST_F(RaceRun, ALostTournamentRoundDecidesEveryRoundLeft) {
    Finishes(*GameObject::Find("AI_M3-E46(Clone)"), 0);
    EXPECT_EQ(finish->playerFinishRank, 2);
    Finishes(*race->playerCar.get(), 1);
    RunOut();
    EXPECT_EQ(rounds->wins, 0);
    EXPECT_EQ(rounds->losses, 3);
    EXPECT_EQ(rounds->partCounter, 4);
    EXPECT_EQ(race->aiCars.size(), 2u);
}

}  // namespace
}  // namespace tv::test
