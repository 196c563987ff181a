#pragma once
// A store or social link button: opens its address in the device's browser.
#include "engine/core/Component.h"

#include <string>

class gameButton : public tv::Component {
public:
    std::string URL;  // a scene setting
    void OpenURL();
};
