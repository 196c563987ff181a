#pragma once
// The mini-game's main menu: nothing falls, the menu screen shows.
#include "game/minigame/StatesBase.h"

class MenuState : public StatesBase {
public:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate() override {}
    std::string ToString() const override { return "MenuState"; }
};
