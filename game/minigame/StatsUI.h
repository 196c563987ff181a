#pragma once
// The statistics popup: high score, total score, play time and runs, filled whenever it opens.
#include "engine/core/Component.h"

#include <string>

namespace tv {
class Text;
}

class StatsUI : public tv::Component {
public:
    tv::Ref<tv::Text> highScore, totalScore, timeSpent, numberOfGames;

    void OnEnable() override { Refresh(); }
    // All four statistics to 0, and the texts with them.
    void ClearStats();

    // "HH:MM:SS" of the hours within a day and the whole seconds within the minute: 3725 s is
    // "01:02:05", a day and an hour "01:00:00". Below 0, or no finite number: "00:00:00".
    static std::string FormatTime(double seconds);

private:
    void Refresh();
};
