#pragma once
// A state of the mini-game (menu, run, game over), a component on the game manager's object or
// one of its children. The game manager runs the active state's operations.
#include "engine/core/Component.h"

#include <string>

class StatesBase : public tv::Component {
public:
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    virtual void OnUpdate() = 0;
    // The concrete state's type name ("MenuState").
    virtual std::string ToString() const = 0;
};
