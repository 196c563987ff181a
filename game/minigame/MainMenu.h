#pragma once
// The mini-game's main menu; its logo shows only while the menu does.
#include "engine/core/Component.h"

namespace tv {
class Text;
}

class MainMenu : public tv::Component {
public:
    tv::Ref<tv::Text> logo;

    void OnEnable() override;
    void OnDisable() override;
};
