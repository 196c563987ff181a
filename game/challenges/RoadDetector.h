#pragma once
// A race checkpoint. Child 0 is the marker (drawn and bobbing while the checkpoint is live),
// child 1 the trigger "PlayerCol" the player's car passes, child 2 the trigger "AICol" the
// computer's cars pass. It counts the passes: once the player and every computer-driven car are
// through it is done, and it re-arms itself 10 seconds later.
#include "engine/core/Component.h"

class RoadDetector : public tv::Component {
public:
    static constexpr float kRearmDelay = 10;     // seconds from done to re-armed
    static constexpr float kLateAIPass = 20;     // a computer car's pass counts once more after this
    static constexpr float kMarkerSwing = 0.7f;  // metres the marker swings along its z axis

    int destroyCounter = 0;
    int destroyAICounter = 0;
    bool isDone = false;
    float aiCarCount = 2;

    // A pass: `isPlayerAI` true for the player's car.
    void DestroyDetector(bool isPlayerAI);
    void AddCounter();
    void ResetCounters();

    void Update() override;
    void VisitFields(tv::FieldVisitor& v) const override;
};
