/*
 * Lets the player choose and buy a race, then builds its track. Each change of laps or length runs
 * through ShowChoice, which refreshes the texts and recomputes the price and prize, so the panel
 * and the stored amounts agree. StartRace takes those amounts, has CreateTrack put the pieces and
 * start points into the shared RacingSystem, and raises isStartRace. The zone then switches itself
 * off until the race is reset.
 */
#include "game/challenges/JoinRaceSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/challenges/RacingSystem.h"
#include "game/menu/LanguageLabels.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <string>

namespace {

bool IsPlayerCar(const tv::Collider& c) {
    return c.transform()->root()->gameObject()->CompareTag("PlayerCar");
}

void Show(const tv::Ref<tv::Text>& t, const std::string& s) {
    if (tv::Text* text = t.get()) text->text = s;
}

// Steps `value` by one up or down, wrapping round 1..top.
int Step(int value, bool up, int top) {
    // With a top of 4, going up from 4 gives 5 and wraps to 1, and going down from 1 gives 0 and
    // wraps to 4.
    value += up ? 1 : -1;
    if (value < 1) return top;
    if (value > top) return 1;
    return value;
}

}  // namespace

const char* JoinRaceSystem::RoadName(int road) {
    switch (road) {
        case 2:
            return "Middle";
        case 3:
            return "Long";
        default:
            return "Short";
    }
}

void JoinRaceSystem::OnTriggerEnter(tv::Collider& other) {
    if (!IsPlayerCar(other)) return;
    if (auto* panel = joinRace_Panel.get()) panel->SetActive(true);
    // The tournament's rounds set the laps and the length too: the panel shows what is set now.
    ShowChoice();
    Show(yourMoneyText, "($" + std::to_string(Profile::GetInt(ProfileKeys::Money)) + " Has)");
}

void JoinRaceSystem::OnTriggerExit(tv::Collider& other) {
    if (!IsPlayerCar(other)) return;
    if (auto* panel = joinRace_Panel.get()) panel->SetActive(false);
}

void JoinRaceSystem::ChangePricePrize() {
    // Two laps on a "Long" track cost 3 * 3500 + 2 * 2000 = 14500, and the prize is 14500 * (2 +
    // 3) = 72500. Money equal to the price is enough for the button.
    entryPrice = EntryPrice(lapCount, roadCount);
    firstPrize = FirstPrize(lapCount, roadCount);
    Show(entryPriceText, std::to_string(entryPrice));
    Show(firstPrizeText, std::to_string(firstPrize));
    if (auto* go = goButton.get()) go->SetActive(Profile::GetInt(ProfileKeys::Money) >= entryPrice);
}

void JoinRaceSystem::SetLap(bool isRightLeft) {
    lapCount = Step(lapCount, isRightLeft, kMaxLap);
    ShowChoice();
}

void JoinRaceSystem::SetRoad(bool isRightLeft) {
    roadCount = Step(roadCount, isRightLeft, kMaxRoad);
    ShowChoice();
}

void JoinRaceSystem::ShowChoice() {
    Show(lapText, std::to_string(lapCount));
    Show(roadText, LanguageLabels::Say(RoadName(roadCount)));
    ChangePricePrize();
}

void JoinRaceSystem::StartRace() {
    RacingSystem* race = racingSystem.get();
    // This is checked before any money moves, so a start that can't go ahead costs nothing. The
    // stored entryPrice and firstPrize are used as they stand and aren't recomputed from the laps
    // and length here.
    if (!race || TracksOf(roadCount).empty()) {
        tv::Log::Error("The race entry has no race run or no track of length {}", roadCount);
        return;
    }
    Profile::AddInt(ProfileKeys::Money, -entryPrice);
    race->firstPrize = firstPrize;
    if (auto* panel = joinRace_Panel.get()) panel->SetActive(false);
    if (auto* bike = race->playerBike.get()) bike->SetActive(false);
    CreateTrack();
    race->raceLap = lapCount;
    race->isStartRace = true;
    gameObject()->SetActive(false);
}

const std::vector<tv::Prefab>& JoinRaceSystem::TracksOf(int road) const {
    return road == 3 ? longTracks : road == 2 ? middleTracks : shortTracks;
}

void JoinRaceSystem::CreateTrack() {
    // The list must not be empty and the race run must be set; StartRace has checked both.
    const std::vector<tv::Prefab>& tracks = TracksOf(roadCount);
    RacingSystem& race = *racingSystem.get();
    const tv::Prefab& chosen =
        tracks[static_cast<size_t>(tv::Random::Range(0, static_cast<int>(tracks.size())))];
    tv::GameObject* copy = tv::Instantiate(chosen);
    race.startPoints.clear();
    // Positions and rotations are copied as values before the pieces are detached and the rest is
    // destroyed, so they outlive the track's own point objects.
    if (tv::Transform* points = copy->transform()->Find("StartPoints"))
        for (int i = 0; i < points->childCount() && i < RacingSystem::kRacers; ++i) {
            const tv::Transform* p = points->GetChild(i);
            race.startPoints.push_back({p->position(), p->rotation()});
        }
    // Detaching a piece moves the next one to index 0, so the first child is taken each time. A
    // track with fewer pieces ends the loop early. Detached pieces survive the Destroy below and
    // are listed for removal after the race.
    for (int i = 0; i < kTrackPieces && copy->transform()->childCount() > 0; ++i) {
        tv::Transform* piece = copy->transform()->GetChild(0);
        race.willDestroyAfterFinish.emplace_back(piece->gameObject());
        piece->SetParent(nullptr, true);
    }
    tv::Destroy(copy);
}

void JoinRaceSystem::VisitFields(tv::FieldVisitor& v) const {
    v.Field("lapCount", lapCount);
    v.Field("roadCount", roadCount);
    v.Field("entryPrice", entryPrice);
    v.Field("firstPrize", firstPrize);
}
