#pragma once
// The mini-game's statistics: kept in memory for the app's run (across scene loads), not saved.
#include <cstdint>

struct PlayerStats {
    int32_t highScore = 0;
    int32_t totalScore = 0;
    float timeSpent = 0;  // seconds of play
    int32_t numberOfGames = 0;

    void ClearStats() { *this = PlayerStats{}; }
};
