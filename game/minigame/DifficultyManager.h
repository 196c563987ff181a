#pragma once
// How fast the run is: the fall speed and the time between two objects of a half. Each catch
// takes `difficultyModifier` off the interval, down to kMinInterval.
#include "engine/core/Component.h"

class DifficultyManager : public tv::Component {
public:
    static constexpr float kStartSpeed = 8, kStartInterval = 1;
    // The interval never goes below this: the fall speed is divided by it.
    static constexpr float kMinInterval = 0.3f;

    float obstacleSpeed = kStartSpeed;
    float spawnInterval = kStartInterval;  // seconds
    float difficultyModifier = 0.02f;      // seconds per point

    void ResetDifficulty();
    void IncreaseDifficulty();
    // The distance an object falls in a second at this difficulty.
    float FallSpeed() const { return obstacleSpeed / spawnInterval; }

    void VisitFields(tv::FieldVisitor& v) const override;
};
