#pragma once
// The in-game screen: the score, which slides in when the screen shows and out when the run ends.
#include "engine/core/Component.h"

namespace tv {
class Text;
}

class InGameUI : public tv::Component {
public:
    // The score text's anchored heights, shown and put away (above the screen).
    static constexpr float kShownY = -70, kHiddenY = 120;

    tv::Ref<tv::Text> score;

    void OnEnable() override { InGameUIStartAnimation(); }
    void UpdateScoreUI();
    void InGameUIStartAnimation();
    void InGameUIEndAnimation();

private:
    void SlideScore(float y, float seconds);
};
