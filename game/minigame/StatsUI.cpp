/*
 * Copies the game manager's shared statistics into those of the popup's texts that are set, and
 * can zero the statistics first.
 */
#include "game/minigame/StatsUI.h"

#include "engine/ui/Text.h"
#include "game/minigame/GameManager.h"

#include <fmt/format.h>

#include <cmath>

std::string StatsUI::FormatTime(double seconds) {
    // Whole days drop out and the fraction is cut off: 90061.9 s leaves 3661 s, shown as
    // "01:01:01".
    const double day = std::isfinite(seconds) && seconds > 0 ? std::fmod(seconds, 86400.0) : 0;
    const int whole = static_cast<int>(day);
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

void StatsUI::ClearStats() {
    GameManager::stats->ClearStats();
    Refresh();
}

void StatsUI::Refresh() {
    const PlayerStats& s = GameManager::stats;
    if (highScore) highScore->text = std::to_string(s.highScore);
    if (totalScore) totalScore->text = std::to_string(s.totalScore);
    if (timeSpent) timeSpent->text = FormatTime(s.timeSpent);
    if (numberOfGames) numberOfGames->text = std::to_string(s.numberOfGames);
}
