// A whole tournament in the desert, raced through the map's own race entry and race run: the
// fee, three rounds of growing length against one computer car, and the prize for the final; a
// lost final gives the bracket to the opponent.
#include "../../game/GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/challenges/FinishControl.h"
#include "game/challenges/JoinRaceSystem.h"
#include "game/challenges/RacingSystem.h"
#include "game/challenges/TournamentSystem.h"
#include "game/menu/ModeManager.h"
#include "game/profile/Profile.h"
#include "packages/vehicle/AIRacer.h"
#include "packages/vehicle/WaypointsContainer.h"

namespace tv::test {
namespace {

class TournamentRun : public GameTest {
protected:
    void SetUp() override {
        ModeManager::usingMode = "Normal";
        Profile::SetBool("StartMoney", true);
        Profile::SetInt("Money", 20000);
        ASSERT_TRUE(app_->engine().LoadSceneNow("Desert"));
        Frames(2);
        race = GameObject::Find("Canvas")->GetComponent<RacingSystem>();
        entry = GameObject::FindObjectOfType<JoinRaceSystem>();
        tournament = GameObject::FindObjectOfType<TournamentSystem>(true);
        ASSERT_TRUE(race && entry && tournament);
        ASSERT_EQ(race->tournamentSystem.get(), tournament);
        tournament->TournamentButton();  // join
        ASSERT_EQ(Profile::GetInt("Money"), 0);
    }
    // Starts the next round and waits for "GO!".
    void StartRound() {
        tournament->TournamentButton();
        ASSERT_TRUE(RacingSystem::isInTournament);
        for (int i = 0; i < 60 * 10 && !race->isPlacedCarsforRace; ++i) Frames(1);
        ASSERT_TRUE(race->isPlacedCarsforRace);
        ASSERT_EQ(race->aiCount(), 1);
    }
    void Put(const Vector3& at) {
        race->playerCar->GetComponent<Rigidbody>()->Teleport(at + Vector3{0, 0.5f, 0},
                                                             Quaternion{1, 0, 0, 0});
        Frames(3);
    }
    // The player's car is taken through every waypoint of every lap and over the line.
    void DriveRound() {
        const WaypointsContainer& route = *race->waypointsContainer.get();
        for (int lap = 0; lap < race->raceLap; ++lap)
            for (int k = 0; k < route.count(); ++k) Put(route.position(k));
        ASSERT_EQ(race->lap, race->raceLap);
        Put(route.position(route.count() - 2));  // back out of the finish, then over it
        Put(GameObject::FindObjectOfType<FinishControl>()->transform()->position());
        for (int i = 0; i < 60 * 6 && race->isStartRace; ++i) Frames(1);
        ASSERT_FALSE(race->isStartRace);
    }
    RacingSystem* race = nullptr;
    JoinRaceSystem* entry = nullptr;
    TournamentSystem* tournament = nullptr;
};

TEST_F(TournamentRun, ThreeWonRoundsWinTheTournament) {
    const struct { int laps, road; } rounds[] = {{1, 1}, {2, 2}, {2, 3}};
    for (const auto& r : rounds) {
        StartRound();
        EXPECT_EQ(race->raceLap, r.laps);
        EXPECT_EQ(entry->roadCount, r.road);
        EXPECT_EQ(Profile::GetInt("Money"), 0) << "a round charges nothing beyond the fee";
        DriveRound();
    }
    EXPECT_EQ(tournament->partCounter, 4);
    EXPECT_EQ(Profile::GetInt("Money"), 275000);
    EXPECT_EQ(tournament->winnerRacerText->text, "YOU");
    EXPECT_EQ(tournament->cupPart3[0]->text, ":.YOU.:");
    EXPECT_EQ(race->aiCars.size(), 2u);
}

TEST_F(TournamentRun, ALostFinalGoesToTheOpponent) {
    StartRound();
    DriveRound();
    StartRound();
    DriveRound();
    StartRound();
    // The computer car crosses the line after its laps before the player does.
    GameObject* rival = GameObject::Find("AI_M3-E46(Clone)");
    ASSERT_TRUE(rival);
    rival->GetComponent<AIRacer>()->lap = race->raceLap;
    Frames(1);
    rival->GetComponent<Rigidbody>()->Teleport(
        GameObject::FindObjectOfType<FinishControl>()->transform()->position() + Vector3{0, 0.5f, 0},
        Quaternion{1, 0, 0, 0});
    Frames(3);
    DriveRound();
    EXPECT_EQ(tournament->partCounter, 4);
    EXPECT_EQ(Profile::GetInt("Money"), 0);
    EXPECT_EQ(tournament->winnerRacerText->text, tournament->cupPart3[1]->text);
    EXPECT_NE(tournament->winnerRacerText->text, ":.YOU.:");
}

}  // namespace
}  // namespace tv::test
