#pragma once
// The game-over popup's home button: back to the main menu.
#include "engine/core/Component.h"

class HomeButton : public tv::Component {
public:
    void OnClickHomeButton();
};
