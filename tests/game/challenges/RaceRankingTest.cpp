#include "game/challenges/RaceRanking.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RaceRanking, TheFirstDifferenceDecides) {
    const RaceStanding me{3, 1, 5, 20};
    const struct {
        RaceStanding other;
        bool playerAhead;
    } cases[] = {
        {{2, 9, 99, 0}, true},                                // fewer checkpoints: behind whatever else
        {{4, 0, 0, 99}, false},                               // more checkpoints: ahead
        {{3, 0, 99, 0}, true},                                // level on checkpoints, fewer laps
        {{3, 2, 0, 99}, false},    {{3, 1, 4, 0}, true},      // level on laps, an earlier waypoint
        {{3, 1, 6, 99}, false},    {{3, 1, 5, 20.5f}, true},  // level on waypoints, farther from the next one
        {{3, 1, 5, 19.5f}, false}, {{3, 1, 5, 20}, false},    // level on all four: the other racer is ahead
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaceRanking::PlayerAhead(me, c.other), c.playerAhead)
            << c.other.checkpoints << " " << c.other.lap << " " << c.other.waypoint << " "
            << c.other.distance;
}

TEST(RaceRanking, ThePlaceCountsTheRacersNotBehind) {
    const RaceStanding me{2, 0, 7, 10};
    const std::vector<RaceStanding> bothBehind{{1, 0, 9, 1}, {2, 0, 6, 1}};
    const std::vector<RaceStanding> oneLevel{{1, 0, 9, 1}, {2, 0, 7, 10}};
    const std::vector<RaceStanding> bothAhead{{3, 0, 0, 0}, {2, 1, 0, 0}};
    EXPECT_EQ(RaceRanking::PlayerRank(me, bothBehind), 1);
    EXPECT_EQ(RaceRanking::PlayerRank(me, oneLevel), 2);
    EXPECT_EQ(RaceRanking::PlayerRank(me, bothAhead), 3);
    EXPECT_EQ(RaceRanking::PlayerRank(me, std::vector<RaceStanding>{{2, 0, 7, 11}}), 1);  // a tournament race
}

}  // namespace
