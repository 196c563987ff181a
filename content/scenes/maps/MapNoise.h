#pragma once
// Smooth deterministic noise for shaping ground: the same seed and point always give the same
// value, on every machine.
#include <cstdint>

namespace maps {

// Value noise in [-1, 1], one feature per unit.
float ValueNoise(float x, float z, uint32_t seed);
// Sum of `octaves` layers, each twice as fine and half as strong; roughly [-1, 1].
float FractalNoise(float x, float z, uint32_t seed, int octaves);
// Ridges: 1 along the crest lines, falling to 0 between them.
float RidgeNoise(float x, float z, uint32_t seed, int octaves);

// A small linear-congruential source for laying out props.
class MapRandom {
public:
    explicit MapRandom(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float Next();  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
    int Range(int lo, int hiExclusive);

private:
    uint32_t state_;
};

}  // namespace maps
