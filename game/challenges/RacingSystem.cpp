/*
 * Takes a race from a fade to black through to the live ranking. Once isStartRace is set, Update
 * steps the fade each frame, and while the screen is black a timer places the cars and starts the
 * countdown coroutine. At "GO!" that coroutine sets isPlacedCarsforRace, after which each frame
 * first advances the player's waypoint progress and then ranks everyone. The per-racer arrays
 * share one order: computer-driven cars first, the player at index aiCarControllers.size().
 */
#include "game/challenges/RacingSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Admob_Ads.h"
#include "game/challenges/Checkpoints.h"
#include "game/challenges/JoinRaceSystem.h"
#include "game/challenges/RaceRanking.h"
#include "game/challenges/RaceTournament.h"
#include "game/character/AICharacterControl.h"
#include "game/character/DetectBody.h"
#include "game/menu/ModeManager.h"
#include "packages/vehicle/AIRacer.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/WaypointsContainer.h"

#include <algorithm>
#include <string>

namespace {

void Say(const tv::Ref<tv::Text>& t, const std::string& s) {
    if (tv::Text* text = t.get()) text->text = s;
}

void SetShown(const tv::Ref<tv::GameObject>& g, bool shown) {
    if (tv::GameObject* o = g.get()) o->SetActive(shown);
}

void SetShown(const tv::Ref<tv::Text>& t, bool shown) {
    if (tv::Text* text = t.get()) text->gameObject()->SetActive(shown);
}

tv::WaypointsContainer* SceneWaypoints() {
    return tv::GameObject::FindObjectOfType<tv::WaypointsContainer>();
}

}  // namespace

// Gives null when no tournament is set or the component does not implement RaceTournament.
RaceTournament* RacingSystem::tournament() const {
    return dynamic_cast<RaceTournament*>(tournamentSystem.get());
}

void RacingSystem::Start() {
    Checkpoints::Connect();
    // Races are part of the normal mode only; in it the interstitial scheduler is taken from the
    // persistent object "AudioSource".
    if (ModeManager::usingMode.get() != "Normal") {
        // With the entry object off, admobAds also stays unset here, which is why
        // BlackScreenLoading tests it before use.
        if (JoinRaceSystem* entry = joinRaceSystem.get()) entry->gameObject()->SetActive(false);
    } else {
        admobAds = Admob_Ads::AudioSource()->GetComponent<Admob_Ads>();
    }
    playerCar = tv::GameObject::FindWithTag("PlayerCar");
    playerBike = tv::GameObject::FindWithTag("PlayerBike");
    if (tv::GameObject* character = tv::GameObject::Find("MainMale_Free"))
        player = character->GetComponent<AICharacterControl>();
}

void RacingSystem::Update() {
    if (isStartRace && !isAllDone) BlackScreenLoading();
    // Independent of the fade, so ranking goes on after isAllDone has ended the black screen.
    if (isPlacedCarsforRace) {
        DetectPositionPlayerCar();
        RankingSystem();
    }
}

void RacingSystem::BlackScreenLoading() {
    const float dt = tv::Time::deltaTime;
    // The sign of multiple is the direction of the fade: 1 darkens, -1 clears.
    blackAlphaCounter += dt * kFadeSpeed * multiple;
    if (blackAlphaCounter < 255 && !isDone) {
        multiple = 1;
    } else {
        // The timer runs only from full black onwards. At most one branch below acts per frame,
        // and isCreated and isReadyRace make placement and countdown happen once.
        waitTimeBlackScreen -= dt;
        if (waitTimeBlackScreen < 0) {
            // From here on the outer test always leads to this side and the timer stays below
            // zero, so the fade keeps clearing.
            isDone = true;
            multiple = -1;
        } else if (waitTimeBlackScreen < kPlaceCarsAt && !isCreated) {
            isCreated = true;
            if (Admob_Ads* ads = admobAds.get()) ads->ShowInterstitial();
            CreateCarsforRacing();
            ChangeActiveUIs(true);
        } else if (waitTimeBlackScreen < kHoldPlayerAt && !isCreated) {
            // Keeps the car from moving under the black screen until CreateCarsforRacing releases
            // it through MakeZeroVelocityPlayerCar.
            if (tv::GameObject* car = playerCar.get())
                if (auto* body = car->GetComponent<tv::Rigidbody>()) body->SetKinematic(true);
        } else if (waitTimeBlackScreen < kCountdownAt && !isReadyRace) {
            isReadyRace = true;
            if (!waypointsContainer) waypointsContainer = SceneWaypoints();
            StartCoroutine(StartRace());
        }
    }
    blackAlphaCounter = std::clamp(blackAlphaCounter, 0.f, 255.f);
    if (tv::Image* black = blackImage.get()) {
        // The alpha is cut to a whole step before scaling: 127.9 is drawn as 127/255, about 0.498.
        black->color = {0, 0, 0, static_cast<float>(static_cast<int>(blackAlphaCounter)) / 255.f};
        black->gameObject()->SetActive(blackAlphaCounter > 0);
    }
    // The exact comparison with 0 works because the clamp above sets that very value.
    if (isDone && blackAlphaCounter == 0) isAllDone = true;
}

void RacingSystem::CreateCarsforRacing() {
    // A tournament race runs with one opponent fewer. The last prefab is kept in lastAICar before
    // it is dropped from the list, and a single remaining opponent is not removed.
    if (isInTournament && aiCars.size() > 1) {
        lastAICar = std::make_unique<tv::Prefab>(aiCars.back());
        aiCars.pop_back();
    }
    tv::WaypointsContainer* route = SceneWaypoints();
    // Stops at the shorter list, so opponents without a start place are not created.
    for (size_t i = 0; i < aiCars.size() && i < startPoints.size(); ++i) {
        const StartPlace& at = startPoints[i];
        tv::GameObject* car = tv::Instantiate(aiCars[i], at.position, at.rotation);
        carControllers.emplace_back(car->GetComponent<tv::CarController>());
        auto* ai = car->GetComponent<tv::AIRacer>();
        if (ai) ai->waypointsContainer = route;
        // Added even when the car has no AIRacer, so that indexes stay in step with the cars;
        // RankingSystem tests each entry.
        aiCarControllers.emplace_back(ai);
        willDestroyAfterFinish.emplace_back(car);
    }
    tv::GameObject* car = playerCar.get();
    if (!car) return;
    carControllers.emplace_back(car->GetComponent<tv::CarController>());
    // The car's body trigger (a box round the whole car) passes the checkpoints as it is.
    if (tv::Transform* holder = car->transform()->Find("Colliders"); holder && holder->childCount() > 0)
        detectBody = holder->GetChild(0)->gameObject()->GetComponent<DetectBody>();
    if (AICharacterControl* c = player.get()) c->StopTheSystem();
    // Covers the opponents and the player, whose controller was added last. StartRace gives
    // control back at "GO!".
    for (auto& controller : carControllers)
        if (tv::CarController* c = controller.get()) c->canControl = false;
    MakeZeroVelocityPlayerCar();
    // The player takes the place after the opponents: with 4 of them, startPoints[4].
    const size_t mine = aiCarControllers.size();
    if (mine < startPoints.size()) {
        const StartPlace& at = startPoints[mine];
        if (auto* camera = tv::GameObject::FindObjectOfType<tv::ChaseCamera>())
            camera->transform()->SetRotation(at.rotation);
        // A car with a rigidbody is moved through the physics body; setting the transform is the
        // fallback.
        if (auto* body = car->GetComponent<tv::Rigidbody>())
            body->Teleport(at.position, at.rotation);
        else
            car->transform()->SetPositionAndRotation(at.position, at.rotation);
    }
    if (tv::Transform* door = tv::FindDeepChild(car->transform(), "Door"))
        door->SetLocalEulerAngles({0, 0, 0});
    SetShown(playerBike, false);
}

tv::Routine RacingSystem::StartRace() {
    SetShown(racingText, true);
    tv::AudioSource* beep = bip.get();
    // The previous countdown left the pitch at 1.5, so it is reset for the three beeps.
    if (beep) beep->SetPitch(1);
    for (const char* count : {"3", "2", "1"}) {
        Say(racingText, count);
        if (beep) beep->Play();
        co_await tv::WaitSeconds{1};
    }
    Say(racingText, "GO!");
    if (beep) {
        beep->SetPitch(1.5f);
        if (bip2) beep->PlayOneShot(bip2);
    }
    // Set together with the return of control, three seconds after the first beep, so ranking
    // starts when the cars may move.
    isPlacedCarsforRace = true;
    for (auto& controller : carControllers)
        if (tv::CarController* c = controller.get()) c->canControl = true;
    co_await tv::WaitSeconds{1.6f};
    SetShown(racingText, false);
}

void RacingSystem::MakeZeroVelocityPlayerCar() {
    tv::GameObject* car = playerCar.get();
    auto* body = car ? car->GetComponent<tv::Rigidbody>() : nullptr;
    if (!body) return;
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
    // Released last, after both speeds are zero, to end the hold from the black screen.
    body->SetKinematic(false);
}

void RacingSystem::DetectPositionPlayerCar() {
    tv::WaypointsContainer* route = waypointsContainer.get();
    tv::GameObject* car = playerCar.get();
    if (!route || !car || route->count() == 0) return;
    const tv::Transform& t = *car->transform();
    tv::Vector3 w = route->position(currentWaypoint);
    // Lifts the waypoint to the car's height so that a slope or bridge does not keep it outside
    // the pass radius.
    w.y = t.position().y;
    if (glm::length(t.InverseTransformPoint(w)) < static_cast<float>(nextWaypointPassRadius)) {
        ++currentWaypoint;
        ++totalWaypointPassed;
        // On a route of 10, passing waypoint 9 sets the index back to 0 and adds a lap, so the
        // index stays valid for the lookup below.
        if (currentWaypoint >= route->count()) {
            currentWaypoint = 0;
            ++lap;
        }
    }
    const size_t me = aiCarControllers.size();
    // Measured after the step above, so it belongs to the same waypoint as the index stored next
    // to it.
    distancetoNextWaypoint[me] = tv::Distance(t.position(), route->position(currentWaypoint));
    currentWaypoints[me] = currentWaypoint;
    laps[me] = lap;
    touchedCols[me] = detectBody ? detectBody->totalTouchedCol : 0;
}

void RacingSystem::RankingSystem() {
    const size_t n = aiCarControllers.size();
    std::array<RaceStanding, kRacers> standings{};
    for (size_t i = 0; i < n; ++i) {
        // A racer whose component is gone keeps its last figures and still counts in the ranking.
        if (tv::AIRacer* ai = aiCarControllers[i].get()) {
            distancetoNextWaypoint[i] = ai->distanceToNextWaypoint;
            currentWaypoints[i] = ai->currentWaypoint;
            laps[i] = ai->lap;
            touchedCols[i] = ai->totalTouchedCol;
        }
    }
    // The values follow the field order of RaceStanding. The loop includes n, the player's slot,
    // so opponents plus player must fit into kRacers.
    for (size_t i = 0; i <= n; ++i)
        standings[i] = {touchedCols[i], laps[i], currentWaypoints[i], distancetoNextWaypoint[i]};
    rank = RaceRanking::PlayerRank(standings[n], std::span(standings).first(n));
    Say(rankText, "Rank: " + std::to_string(rank) + "/" + std::to_string(n + 1));
    // lap counts completed laps from 0, so 1 is added for display. In a 3-lap race a lap value of
    // 3 still shows 3/3.
    Say(lapText, "Lap: " + std::to_string(std::min(raceLap, lap + 1)) + "/" + std::to_string(raceLap));
}

// True switches to the race display, false back to free driving. The way back does not show nitro
// again.
void RacingSystem::ChangeActiveUIs(bool isRacingFree) {
    if (isRacingFree) {
        SetShown(driftPoint, false);
        SetShown(nitro, false);
    } else {
        SetShown(driftPoint, true);
    }
    SetShown(lapText, isRacingFree);
    SetShown(rankText, isRacingFree);
    if (tv::Image* exit = exitButton.get()) exit->SetEnabled(!isRacingFree);
}

void RacingSystem::VisitFields(tv::FieldVisitor& v) const {
    v.Field("isStartRace", isStartRace);
    v.Field("isCreated", isCreated);
    v.Field("isReadyRace", isReadyRace);
    v.Field("isPlacedCarsforRace", isPlacedCarsforRace);
    v.Field("isAllDone", isAllDone);
    v.Field("blackAlphaCounter", blackAlphaCounter);
    v.Field("raceLap", raceLap);
    v.Field("firstPrize", firstPrize);
    v.Field("currentWaypoint", currentWaypoint);
    v.Field("totalWaypointPassed", totalWaypointPassed);
    v.Field("lap", lap);
    v.Field("rank", rank);
    v.Field("aiCars", static_cast<int>(aiCars.size()));
    v.Field("racers", static_cast<int>(carControllers.size()));
    // Without a detector, which is found only when the cars are placed, these two report 0.
    v.Field("touchedCol", detectBody ? detectBody->totalTouchedCol : 0);
    v.Field("openedDetectorOrder", detectBody ? detectBody->openedDetectorOrder : 0);
}
