#pragma once
// On a track's finish trigger (a fresh one comes with every track). A computer car crossing it
// after its last lap stops and pushes the player's place down one; the player crossing it after
// the last lap sees a cup in the colour of the place, in slow motion, wins the prize when first
// (or moves the tournament on), and then everything built for the race goes.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

#include <vector>

namespace tv {
class Image;
}
class RacingSystem;

class FinishControl : public tv::Component {
public:
    static constexpr float kCupTimeScale = 0.3f;
    static constexpr float kCupTime = 1;  // seconds of game time
    static constexpr int kLastRound = 3;

    tv::Ref<tv::Image> cup;
    std::vector<tv::Color> cupColors;  // one per place
    tv::Ref<RacingSystem> racingSystem;
    int playerFinishRank = 1;
    std::vector<bool> finishedCars = std::vector<bool>(3, false);

    // The winner's prize; every race prize is paid here.
    static void PayPrize(int prize);

    tv::Routine CupShow();
    void ResetAllofRace();

    void OnEnable() override;
    void OnTriggerEnter(tv::Collider& other) override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void Finished(size_t index);
};
