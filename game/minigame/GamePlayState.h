#pragma once
// A run: both halves spawn, the score counts, the play time is taken when the run is left.
#include "game/minigame/StatesBase.h"

class GamePlayState : public StatesBase {
public:
    double gamePlayDuration = 0;  // game time at which the run began

    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate() override {}
    std::string ToString() const override { return "GamePlayState"; }
};
