#pragma once
// Opens the statistics popup over the dimming panel.
#include "engine/core/Component.h"

class PlayerStatsButton : public tv::Component {
public:
    void OnClickPlayerStatsButton();
};
