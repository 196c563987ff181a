/*
 * Draws every number from one shared generator, so the same seed and the same order of calls
 * repeat the same results.
 */
#include "engine/core/Random.h"

#include "engine/core/ProgramWide.h"

#include <random>

namespace tv {
namespace {
ProgramWide<std::mt19937_64> gen{std::mt19937_64{0x70726f67u}};
}

void Random::InitState(uint64_t seed) { gen = std::mt19937_64{seed}; }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // The distribution includes both ends, so hi - 1 keeps hi out: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(lo, hi - 1)(gen.get());
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    return lo + (hi - lo) * value();
}

float Random::value() {
    return static_cast<float>(std::uniform_real_distribution<double>(0.0, 1.0)(gen.get()));
}

}  // namespace tv
