#pragma once
// Opens the settings popup over the dimming panel.
#include "engine/core/Component.h"

class SettingsButton : public tv::Component {
public:
    void OnClickSettingsButton();
};
