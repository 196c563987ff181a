#pragma once
// The main menu's PLAY button: a run begins.
#include "engine/core/Component.h"

class ContinueButton : public tv::Component {
public:
    void OnClickContinueButton();
};
