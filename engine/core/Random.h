#pragma once
#include <cstdint>

namespace tv {

// Every random draw of the game; seeded once by the app so a script replays exactly.
class Random {
public:
    static void InitState(uint64_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1)
};

}  // namespace tv
