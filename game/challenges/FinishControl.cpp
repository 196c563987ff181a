/*
 * Decides who has finished a race, shows the result and clears the race away. Trigger reports come
 * in through OnTriggerEnter: a computer car goes to Finished, which raises playerFinishRank, while
 * the player's car starts the CupShow coroutine. CupShow turns the rank into a cup colour and a
 * prize or tournament step, then calls ResetAllofRace. Nearly all the race's state lives in the
 * shared RacingSystem found in OnEnable; without it, triggers are ignored.
 */
#include "game/challenges/FinishControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/challenges/JoinRaceSystem.h"
#include "game/challenges/RaceTournament.h"
#include "game/challenges/RacingSystem.h"
#include "game/character/DetectBody.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "packages/vehicle/CarController.h"

namespace {

// The computer cars are told apart by their names, in grid order.
constexpr const char* kAINames[] = {"M3-E46", "Scirocco"};

void SetShown(const tv::Ref<tv::GameObject>& g, bool shown) {
    if (tv::GameObject* o = g.get()) o->SetActive(shown);
}

}  // namespace

void FinishControl::PayPrize(int prize) { Profile::AddInt(ProfileKeys::Money, prize); }

void FinishControl::OnEnable() {
    if (tv::GameObject* canvas = tv::GameObject::Find("RacingCanvas"))
        if (tv::Transform* c = canvas->transform()->Find("Cup"))
            cup = c->gameObject()->GetComponent<tv::Image>();
    if (tv::GameObject* canvas = tv::GameObject::Find("Canvas"))
        racingSystem = canvas->GetComponent<RacingSystem>();
    if (RacingSystem* race = racingSystem.get()) {
        SetShown(race->joinPark_Obj, false);
        SetShown(race->joinTournament_Obj, false);
    }
}

void FinishControl::OnTriggerEnter(tv::Collider& other) {
    RacingSystem* race = racingSystem.get();
    if (!race) return;
    tv::GameObject& top = *other.transform()->root()->gameObject();
    if (top.CompareTag("PlayerCar")) {
        // The computer cars take the first places in laps and finishedCars, and the player comes
        // right after them: index 2 with two opponents, 1 with one. The finished flag keeps a
        // second collider of the same car from starting the cup again.
        const size_t n = race->aiCarControllers.size();
        if (n < finishedCars.size() && !finishedCars[n] && race->laps[n] >= race->raceLap) {
            finishedCars[n] = true;
            StartCoroutine(CupShow());
        }
        return;
    }
    // The player's own car may carry one of these names too; only the computer's cars count.
    for (size_t i = 0; i < std::size(kAINames); ++i)
        if (top.name.find(kAINames[i]) != std::string::npos) Finished(i);
}

void FinishControl::Finished(size_t i) {
    RacingSystem& race = *racingSystem.get();
    // Racing state must exist here, which OnTriggerEnter has checked. The finished flag lets each
    // car lower the player's place only once, however many of its colliders cross: one car ahead
    // makes the rank 2, two make it 3.
    if (i >= race.aiCarControllers.size() || finishedCars[i] || race.laps[i] < race.raceLap) return;
    ++playerFinishRank;
    if (tv::CarController* c = race.carControllers[i].get()) c->canControl = false;
    finishedCars[i] = true;
}

tv::Routine FinishControl::CupShow() {
    tv::Time::timeScale = kCupTimeScale;
    tv::Image* image = cup.get();
    if (image) {
        const size_t place = static_cast<size_t>(playerFinishRank - 1);
        // Rank 1 takes colour 0. A place without a colour keeps the colour the image already has.
        if (place < cupColors.size()) image->color = cupColors[place];
        image->gameObject()->SetActive(true);
    }
    // The wait counts game time, so at a time scale of 0.3 one second lasts about 3.3 real
    // seconds.
    co_await tv::WaitSeconds{kCupTime};
    // The reference is read again because the image may have gone during the wait.
    if ((image = cup.get())) image->gameObject()->SetActive(false);
    tv::Time::timeScale = 1;
    RacingSystem* race = racingSystem.get();
    RaceTournament* tournament = race && RacingSystem::isInTournament ? race->tournament() : nullptr;
    if (playerFinishRank == 1) {
        if (tournament)
            tournament->GoNextPart();
        else if (race)
            PayPrize(race->firstPrize);
    } else if (tournament) {
        // The counter rises before each call, so LoseFunction sees the new value. From 2 it runs
        // with 3 and then 4, provided it leaves the counter alone itself.
        while (tournament->partCounter <= kLastRound) {
            ++tournament->partCounter;
            tournament->LoseFunction();
        }
    }
    // The reset comes last because it zeroes firstPrize and clears isInTournament, both of which
    // are read above.
    ResetAllofRace();
}

void FinishControl::ResetAllofRace() {
    RacingSystem* race = racingSystem.get();
    if (!race) return;
    for (auto& piece : race->willDestroyAfterFinish)
        if (tv::GameObject* g = piece.get()) tv::Destroy(g);
    race->willDestroyAfterFinish.clear();
    for (int i = 0; i < 2; ++i) {
        race->distancetoNextWaypoint[static_cast<size_t>(i)] = 0;
        race->currentWaypoints[static_cast<size_t>(i)] = 0;
        race->laps[static_cast<size_t>(i)] = 0;
        race->touchedCols[static_cast<size_t>(i)] = 0;
    }
    SetShown(race->joinPark_Obj, true);
    SetShown(race->joinTournament_Obj, true);
    race->currentWaypoint = race->totalWaypointPassed = race->lap = 0;
    race->isDone = race->isCreated = race->isReadyRace = race->isPlacedCarsforRace = race->isAllDone =
        race->isStartRace = false;
    // StartRace switched the entry zone off, and the player's bike as well; both come back in this
    // reset.
    if (JoinRaceSystem* entry = race->joinRaceSystem.get()) entry->gameObject()->SetActive(true);
    race->waitTimeBlackScreen = RacingSystem::kBlackTime;
    race->carControllers.clear();
    race->aiCarControllers.clear();
    race->ChangeActiveUIs(false);
    SetShown(race->playerBike, true);
    race->firstPrize = 0;
    if (DetectBody* body = race->detectBody.get()) body->totalTouchedCol = 0;
    playerFinishRank = 1;
    // If only one computer car is left in the list and another was set aside, that one returns to
    // the end of the list and the holder is emptied.
    if (race->aiCars.size() == 1 && race->lastAICar) {
        race->aiCars.push_back(*race->lastAICar);
        race->lastAICar.reset();
    }
    RacingSystem::isInTournament = false;
}

void FinishControl::VisitFields(tv::FieldVisitor& v) const {
    v.Field("playerFinishRank", playerFinishRank);
    for (size_t i = 0; i < finishedCars.size(); ++i)
        v.Field("finishedCars" + std::to_string(i), bool(finishedCars[i]));
}
