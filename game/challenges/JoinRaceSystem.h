#pragma once
// The race entry zone: driving the player's car into it opens the entry panel, where the laps
// (1 to 4) and the track length ("Short", "Middle", "Long") are chosen. The entry price is
// 3500 per length step and 2000 per lap; the winner's prize is the price times (laps + length).
// The start button is offered only when the money covers the price. Starting pays, builds a
// random track of the chosen length and hands the race over to the race run.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

#include <vector>

namespace tv {
class Text;
}
class RacingSystem;

class JoinRaceSystem : public tv::Component {
public:
    static constexpr int kPricePerRoad = 3500, kPricePerLap = 2000;
    static constexpr int kMaxLap = 4, kMaxRoad = 3;
    // The first track pieces that stay in the world for the race; the rest of a track goes.
    static constexpr int kTrackPieces = 5;

    tv::Ref<tv::GameObject> joinRace_Panel;
    tv::Ref<tv::Text> lapText, roadText, entryPriceText, firstPrizeText, yourMoneyText;
    tv::Ref<tv::GameObject> goButton;
    tv::Ref<RacingSystem> racingSystem;

    int lapCount = 1;
    int roadCount = 1;  // 1 "Short", 2 "Middle", 3 "Long"
    int entryPrice = 0;
    int firstPrize = 0;
    std::vector<tv::Prefab> shortTracks, middleTracks, longTracks;

    static int EntryPrice(int laps, int road) { return road * kPricePerRoad + laps * kPricePerLap; }
    static int FirstPrize(int laps, int road) { return EntryPrice(laps, road) * (laps + road); }
    static const char* RoadName(int road);

    void SetLap(bool isRightLeft);
    void SetRoad(bool isRightLeft);
    // The start button; the tournament calls it too, after setting the laps and the length.
    void StartRace();
    void ChangePricePrize();
    void CreateTrack();

    void OnTriggerEnter(tv::Collider& other) override;
    void OnTriggerExit(tv::Collider& other) override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    // The laps, the length, the price and the prize as they are set now.
    void ShowChoice();
    const std::vector<tv::Prefab>& TracksOf(int road) const;
};
