#pragma once
// The end of a run: the statistics take it, the falling objects go and the game-over popup opens.
#include "game/minigame/StatesBase.h"

class GameOverState : public StatesBase {
public:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate() override {}
    std::string ToString() const override { return "GameOverState"; }
};
