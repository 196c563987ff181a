#pragma once
// Spawns the falling objects: one routine per half, each waiting 0..1 s, then, while the run
// lasts, copying one of its half's two templates into one of its two lanes at the top and
// waiting the current interval.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

#include <array>

class SpawnManager : public tv::Component {
public:
    std::array<tv::Prefab, 2> blue, red;
    tv::Ref<tv::GameObject> obstacleParent;  // whose children are cleared; the same as `parent`
    tv::Ref<tv::GameObject> parent;          // "Obstacles", found when the spawner is created

    void Awake() override;

    void StartSpawning();
    void StopSpawning();
    void ClearObstacles();
    // Falling objects now (those cleared this frame still count until the frame ends).
    int obstacleCount() const;

    void VisitFields(tv::FieldVisitor& v) const override { v.Field("obstacleCount", obstacleCount()); }

private:
    tv::Routine Spawn(const std::array<tv::Prefab, 2>& templates, float lane0, float lane1);
    tv::RoutineHandle redRoutine_, blueRoutine_;
};
