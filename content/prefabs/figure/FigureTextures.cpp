/*
 * Paints square textures pixel by pixel, with a formula for each pattern that tints or mixes the
 * two colours and then varies the brightness slightly. The noise is a hash of the pixel's
 * coordinates and holds no state, so equal arguments give equal pictures.
 */
#include "content/prefabs/figure/FigureTextures.h"

#include <cmath>
#include <cstdint>

namespace tv {
namespace {

// A repeatable value in -1..1 for a pixel, so the same item always looks the same.
float Grain(int x, int y) {
    // The casts to unsigned come first so that the large products wrap around instead of
    // overflowing a signed int.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits map 0 to -1 and 65535 to 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 32767.5f - 1.f;
}

// Alpha is left alone, and nothing is clamped, so a factor above 1 can push a channel past 1.
Color Shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color PatternPixel(ClothPattern p, const Color& base, const Color& accent, int x, int y, int size) {
    const float g = Grain(x, y);
    switch (p) {
        case ClothPattern::Skin:
            return Shade(base, 1.f + 0.02f * g);
        case ClothPattern::Plain:
            return Shade(base, 1.f + 0.06f * g);
        case ClothPattern::Denim:
            return Shade(Mix(base, accent, (x + y) % 4 == 0 ? 0.35f : 0.f), 1.f + 0.08f * g);
        case ClothPattern::Knit:
            return Shade(base, (y % 3 == 0 ? 0.85f : 1.f) + 0.05f * g);
        case ClothPattern::Stripes:
            // Multiplying before the integer division gives four bands at any size divisible by 4:
            // at 32, rows 0-7 are base and 8-15 accent.
            return Shade((y * 4 / size) % 2 ? accent : base, 1.f + 0.04f * g);
        case ClothPattern::Check: {
            const bool a = (x * 4 / size) % 2 == 0, b = (y * 4 / size) % 2 == 0;
            // Accent share is 0.9 where two bands cross, 0.45 in a single band and 0 elsewhere.
            return Shade(Mix(base, accent, (a ? 0.45f : 0.f) + (b ? 0.45f : 0.f)), 1.f + 0.04f * g);
        }
        case ClothPattern::Leather: {
            const float blotch = std::sin(x * 0.7f) * std::sin(y * 0.9f + 1.3f);
            return Shade(base, 1.f + 0.08f * blotch + 0.04f * g);
        }
        case ClothPattern::Hair:
            // Fixing y at 0 gives a whole column one mix, which draws the strands.
            return Shade(Mix(base, accent, 0.5f + 0.5f * Grain(x, 0)), 1.f + 0.05f * g);
    }
    return base;
}

}  // namespace

std::shared_ptr<Texture> MakeClothTexture(ClothPattern pattern, const Color& base, const Color& accent,
                                          int size) {
    auto t = std::make_shared<Texture>(size, size, TextureFormat::RGBA32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, PatternPixel(pattern, base, accent, x, y, size));
    t->Apply();
    return t;
}

}  // namespace tv
