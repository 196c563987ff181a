/*
 * Hashes whole-number grid points to fixed values and blends between them; the fractal and ridge
 * forms add up finer and weaker layers of that, each with its own seed. MapRandom is a separate
 * sequence whose results depend on the order of calls.
 */
#include "content/scenes/maps/MapNoise.h"

#include <cmath>

namespace maps {
namespace {

float Hash(int x, int z, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Uses 24 bits, which a float holds exactly: 0 gives -1 and 0xffffff gives 1.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff) * 2.f - 1.f;
}

// Flat at both ends, so cells join without a crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float ValueNoise(float x, float z, uint32_t seed) {
    // Floor, not a cast, keeps cells even below zero: -0.25 lies in cell -1 at 0.75.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = Smooth(x - fx), tz = Smooth(z - fz);
    const float a = Hash(ix, iz, seed), b = Hash(ix + 1, iz, seed);
    const float c = Hash(ix, iz + 1, seed), d = Hash(ix + 1, iz + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

float FractalNoise(float x, float z, uint32_t seed, int octaves) {
    float sum = 0, amplitude = 0.5f, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(x * frequency, z * frequency, seed + static_cast<uint32_t>(i) * 101u);
        amplitude *= 0.5f;
        frequency *= 2;
    }
    return sum * 1.9f;
}

float RidgeNoise(float x, float z, uint32_t seed, int octaves) {
    float sum = 0, amplitude = 0.5f, frequency = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        const float n =
            1 - std::abs(ValueNoise(x * frequency, z * frequency, seed + static_cast<uint32_t>(i) * 131u));
        sum += amplitude * n * n;
        total += amplitude;
        amplitude *= 0.5f;
        frequency *= 2;
    }
    // Dividing by the summed weights keeps the result in 0..1; needs at least one octave.
    return sum / total;
}

float MapRandom::Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

int MapRandom::Range(int lo, int hiExclusive) {
    // An empty range draws no number and avoids a remainder by zero.
    if (hiExclusive <= lo) return lo;
    return lo + static_cast<int>(Next() * static_cast<float>(hiExclusive - lo)) % (hiExclusive - lo);
}

}  // namespace maps
