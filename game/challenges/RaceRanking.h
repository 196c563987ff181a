#pragma once
// The race ranking: where each racer stands, and the player's place among them. A racer is ahead
// by the first of these that differs: more checkpoints, more laps, a later current waypoint, a
// shorter distance to it. A racer level with the player on all four is ahead of the player.
#include <span>

struct RaceStanding {
    int checkpoints = 0;
    int lap = 0;
    int waypoint = 0;
    float distance = 0;  // to the current waypoint
};

class RaceRanking {
public:
    static bool PlayerAhead(const RaceStanding& player, const RaceStanding& other);
    // 1 + the number of computer-driven racers not behind the player.
    static int PlayerRank(const RaceStanding& player, std::span<const RaceStanding> others);
};
