#pragma once
// The in-game screen's back button: the run is left for the main menu.
#include "engine/core/Component.h"

class GameBackButton : public tv::Component {
public:
    void OnClickBackButton();
};
