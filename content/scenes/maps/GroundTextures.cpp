/*
 * Paints three square grey textures in code from seeded noise, waves and cell distances. Each
 * public method prepares its fields first, then hands Paint a function that gives the grey of one
 * pixel; Paint clamps the value, fills the texture and applies it. The work is done on the first
 * call and kept in a function-local static, so later callers share the same texture. The seeds are
 * fixed numbers, so the pattern does not change between runs.
 */
#include "content/scenes/maps/GroundTextures.h"

#include "content/scenes/maps/MapNoise.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace maps {
namespace {

constexpr int kSize = 256;

// Per-pixel noise averaged over a wrapped box, so that it tiles: -1..1 around 0.
std::vector<float> SoftNoise(uint32_t seed, int radius) {
    MapRandom random(seed);
    std::vector<float> white(kSize * kSize), out(kSize * kSize);
    for (float& v : white) v = random.Range(-1.f, 1.f);
    // Divides by the side of the box, the root of the sample count, and not by the count: a true
    // average would grow fainter as the radius grows. With radius 1 nine samples are divided by 3,
    // so a sum can reach 3 and has to be clamped.
    const float norm = std::sqrt(static_cast<float>((2 * radius + 1) * (2 * radius + 1)));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float sum = 0;
            // Adding kSize before the remainder keeps indices from going negative: row 0 with dy =
            // -1 reads row 255.
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    sum += white[static_cast<size_t>(((y + dy + kSize) % kSize) * kSize +
                                                     (x + dx + kSize) % kSize)];
            out[static_cast<size_t>(y * kSize + x)] = std::clamp(sum / norm, -1.f, 1.f);
        }
    return out;
}

std::shared_ptr<Texture> Paint(const char* name, const std::function<float(int x, int y)>& grey) {
    auto t = std::make_shared<Texture>(kSize, kSize, TextureFormat::RGB24);
    t->name = name;
    t->readable = false;  // only drawn
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Recipes may overshoot: Grain can reach 0.94 + 0.05 + 0.04 = 1.03, which is cut to 1
            // here.
            const float g = std::clamp(grey(x, y), 0.f, 1.f);
            t->SetPixel(x, y, {g, g, g, 1});
        }
    t->Apply();
    return t;
}

// A wave with a whole number of periods over the texture, so that it tiles.
float Wave(int at, int periods, float phase) {
    // Moving `at` on by kSize adds `periods` full turns, which leaves the sine unchanged.
    return std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(periods * at) / kSize + phase);
}

}  // namespace

std::shared_ptr<Texture> GroundTextures::Grain() {
    static const auto texture = [] {
        const auto fine = SoftNoise(31, 1), coarse = SoftNoise(32, 4);
        return Paint("GroundGrain", [&](int x, int y) {
            const size_t i = static_cast<size_t>(y * kSize + x);
            return 0.94f + 0.05f * fine[i] + 0.04f * coarse[i];
        });
    }();
    return texture;
}

// Beds of rock in bands of changing shade, grainy, split by a few dark upright cracks.
std::shared_ptr<Texture> GroundTextures::Rock() {
    static const auto texture = [] {
        const auto grain = SoftNoise(41, 1), lumps = SoftNoise(42, 6);
        MapRandom random(43);
        std::vector<float> crack(kSize * kSize, 0.f);
        for (int k = 0; k < 28; ++k) {
            int x = static_cast<int>(random.Range(0.f, static_cast<float>(kSize))),
                y = static_cast<int>(random.Range(0.f, static_cast<float>(kSize)));
            const int length = static_cast<int>(random.Range(12.f, 48.f));
            // A crack goes down one row a step and shifts sideways in about three steps of ten. It
            // has at most 47 steps, so x stays above -kSize and one added kSize is enough to wrap
            // it; y only grows.
            for (int s = 0; s < length; ++s, ++y) {
                if (random.Next() < 0.3f) x += random.Next() < 0.5f ? -1 : 1;
                // Set rather than added, so crossing cracks get no darker.
                crack[static_cast<size_t>(((y % kSize) * kSize) + (x + kSize) % kSize)] = 1;
            }
        }
        return Paint("GroundRock", [&](int x, int y) {
            const size_t i = static_cast<size_t>(y * kSize + x);
            // x / 8 drops the remainder, so the finest bands shift by one row every eight pixels
            // and lie aslant to the level ones.
            const float beds =
                0.06f * Wave(y, 9, 0.4f) + 0.04f * Wave(y, 23, 1.7f) + 0.03f * Wave(y + x / 8, 41, 0.2f);
            // Darkens the crests and troughs of the widest wave: two seams in each period of about
            // 28 rows, each some two rows thick.
            const float seam = std::abs(Wave(y, 9, 0.4f)) > 0.97f ? -0.12f : 0.f;
            return 0.86f + beds + seam + 0.06f * grain[i] + 0.07f * lumps[i] - 0.35f * crack[i];
        });
    }();
    return texture;
}

// White plates with darker cracks between them: the edges of a jittered grid of cells
// (Voronoi), wrapped round the texture so that it tiles.
std::shared_ptr<Texture> GroundTextures::SaltCrust() {
    static const auto texture = [] {
        constexpr int kCells = 6;
        constexpr float kCellPixels = static_cast<float>(kSize) / kCells;
        MapRandom random(51);
        std::vector<Vector2> seeds;
        // One seed per cell; the 0.15 margin keeps seeds of neighbouring cells at least 0.3 of a
        // cell, about 13 pixels, apart.
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i)
                seeds.push_back({(static_cast<float>(i) + random.Range(0.15f, 0.85f)) * kCellPixels,
                                 (static_cast<float>(j) + random.Range(0.15f, 0.85f)) * kCellPixels});
        const auto grain = SoftNoise(52, 1);
        return Paint("GroundSaltCrust", [&](int x, int y) {
            float d1 = 1e9f, d2 = 1e9f;
            for (const Vector2& s : seeds) {
                float dx = std::abs(static_cast<float>(x) - s.x), dy = std::abs(static_cast<float>(y) - s.y);
                // The shorter way round the edge: from x = 2 to a seed at 250 is 8 pixels, not
                // 248.
                dx = std::min(dx, kSize - dx);
                dy = std::min(dy, kSize - dy);
                const float d = std::sqrt(dx * dx + dy * dy);
                // Keeps the two smallest distances: 10, 7, 9 leave d1 = 7 and d2 = 9, an edge of 2
                // and so the fainter crack shade, 0.12.
                if (d < d1) {
                    d2 = d1;
                    d1 = d;
                } else {
                    d2 = std::min(d2, d);
                }
            }
            const float edge = d2 - d1;  // 0 on a crack
            const float crack = edge < 1.5f ? 0.3f : edge < 3.f ? 0.12f : 0.f;
            return 0.99f - crack + 0.025f * grain[static_cast<size_t>(y * kSize + x)];
        });
    }();
    return texture;
}

}  // namespace maps
