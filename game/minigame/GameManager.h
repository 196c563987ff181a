#pragma once
// The mini-game's state machine and its statistics. It starts in the menu; every frame it runs
// the current state. The statistics live for the app's run.
#include "engine/core/GameObject.h"
#include "engine/core/ProgramWide.h"
#include "game/minigame/PlayerStats.h"
#include "game/minigame/StatesBase.h"

class Car;

class GameManager : public tv::Component {
public:
    bool isGameActive = false;
    static inline tv::ProgramWide<PlayerStats> stats;
    tv::Ref<Car> blue, red;

    // Leaves the current state and enters the state of type T found on this object or below it
    // (none when there is no such component: nothing runs until the next switch).
    template <class T>
    void SetState() {
        Enter(GetComponentInChildren<T>(true));
    }
    StatesBase* State() const { return currentState_.get(); }

    // A run in progress ends as a game over (when the phone closes the game, or the scene goes),
    // so that its play time and the run count stay true; otherwise nothing happens.
    void EndRunIfActive();

    void Start() override;
    void Update() override;
    void OnDisable() override { EndRunIfActive(); }
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void Enter(StatesBase* next);
    tv::Ref<StatesBase> currentState_;
};
