#pragma once
// The run's score; every point also adds to the total score of the statistics.
#include "engine/core/Component.h"

#include <cstdint>

class ScoreManager : public tv::Component {
public:
    int32_t currentScore = 0;
    int32_t highScore = 0;  // the statistics' high score at the last reset

    void OnScore(int32_t scoreIncreaseAmount);
    void ResetScore();

    void VisitFields(tv::FieldVisitor& v) const override { v.Field("currentScore", currentScore); }
};
