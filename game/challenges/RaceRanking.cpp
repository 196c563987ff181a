/*
 * Compares the player with one racer at a time and counts down from last place.
 */
#include "game/challenges/RaceRanking.h"

bool RaceRanking::PlayerAhead(const RaceStanding& p, const RaceStanding& o) {
    if (p.checkpoints != o.checkpoints) return p.checkpoints > o.checkpoints;
    if (p.lap != o.lap) return p.lap > o.lap;
    if (p.waypoint != o.waypoint) return p.waypoint > o.waypoint;
    return p.distance < o.distance;
}

int RaceRanking::PlayerRank(const RaceStanding& player, std::span<const RaceStanding> others) {
    // With 3 others the rank starts at 4; being ahead of two leaves 2.
    int rank = static_cast<int>(others.size()) + 1;
    for (const RaceStanding& o : others)
        if (PlayerAhead(player, o)) --rank;
    return rank;
}
