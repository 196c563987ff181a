#include "content/scenes/PaintPictures.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

using namespace tv;

namespace paint_pictures {
namespace {

constexpr int kBrushPixels = 64, kDecalPixels = 128;
// A brush covers about 6 % of the body texture at size 1, a decal about 14 %.
constexpr float kBrushPixelsPerUnit = 1000, kDecalPixelsPerUnit = 900;

// A picture from a function of the point (x, y) in -1..1 across it, y up.
using Shade = std::function<Color(float x, float y)>;

Sprite Picture(int pixels, float pixelsPerUnit, const Shade& shade) {
    auto t = std::make_shared<Texture>(pixels, pixels, TextureFormat::RGBA32);
    for (int py = 0; py < pixels; ++py)
        for (int px = 0; px < pixels; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(pixels) * 2 - 1;
            const float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(pixels) * 2 - 1;
            t->SetPixel(px, py, shade(x, y));
        }
    t->Apply();
    Sprite s;
    s.texture = std::move(t);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

// 1 inside, 0 outside, with an edge `soft` wide across the boundary of a signed distance.
float Cover(float distance, float soft = 0.04f) { return std::clamp(0.5f - distance / soft, 0.f, 1.f); }

Color White(float alpha) { return {1, 1, 1, alpha}; }
Color With(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

float Circle(float x, float y, float r) { return std::hypot(x, y) - r; }
float Box(float x, float y, float hx, float hy) {
    const float dx = std::abs(x) - hx, dy = std::abs(y) - hy;
    return std::hypot(std::max(dx, 0.f), std::max(dy, 0.f)) + std::min(std::max(dx, dy), 0.f);
}
// A five-pointed star of outer radius r, a tip up: a radial distance, good enough for an edge.
float Star(float x, float y, float r) {
    const float a = std::atan2(x, y);
    const float sector = 2 * 3.14159265f / 5;
    const float k = std::abs(std::fmod(a + 10 * sector + sector / 2, sector) - sector / 2) / (sector / 2);
    const float edge = r * (1 - 0.58f * k);  // k: 0 at a tip, 1 halfway between two
    return std::hypot(x, y) - edge;
}
// A pseudo-random number 0..1 from a cell, so the spray brush is the same every run.
float Hash(int a, int b) {
    unsigned h = static_cast<unsigned>(a) * 374761393u + static_cast<unsigned>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffffu) / 65535.f;
}

// Segments of a seven-segment digit in a box of half size (0.5, 1): a top, b upper right,
// c lower right, d bottom, e lower left, f upper left, g middle.
float Digit(int digit, float x, float y) {
    static constexpr std::array<unsigned, 10> kSegments{0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                        0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    struct Bar {
        float cx, cy, hx, hy;
    };
    static constexpr std::array<Bar, 7> kBars{{{0, 0.9f, 0.4f, 0.1f},
                                               {0.45f, 0.45f, 0.1f, 0.4f},
                                               {0.45f, -0.45f, 0.1f, 0.4f},
                                               {0, -0.9f, 0.4f, 0.1f},
                                               {-0.45f, -0.45f, 0.1f, 0.4f},
                                               {-0.45f, 0.45f, 0.1f, 0.4f},
                                               {0, 0, 0.4f, 0.1f}}};
    float d = 10;
    for (int i = 0; i < 7; ++i)
        if (kSegments[static_cast<size_t>(digit)] >> i & 1u)
            d = std::min(d, Box(x - kBars[i].cx, y - kBars[i].cy, kBars[i].hx, kBars[i].hy));
    return d;
}

// A number on a white disc with a dark rim, as on a racing car's door.
Color Number(int n, float x, float y) {
    const float disc = Circle(x, y, 0.92f);
    if (disc > 0.03f) return Color::Clear();
    const int tens = n / 10, ones = n % 10;
    float d;
    if (tens == 0)
        d = Digit(ones, x / 0.5f, y / 0.5f) * 0.5f;
    else
        d = std::min(Digit(tens, (x + 0.28f) / 0.4f, y / 0.4f), Digit(ones, (x - 0.28f) / 0.4f, y / 0.4f)) *
            0.4f;
    const Color ink{0.08f, 0.08f, 0.1f, 1};
    const Color face = Cover(d, 0.03f) > 0.5f ? ink : Color{0.97f, 0.97f, 0.95f, 1};
    const Color rimmed = disc > -0.08f ? ink : face;
    return With(rimmed, Cover(disc, 0.03f));
}

}  // namespace

std::vector<Sprite> Brushes() {
    const auto brush = [](const Shade& s) { return Picture(kBrushPixels, kBrushPixelsPerUnit, s); };
    return {
        // Soft round: alpha falls off smoothly to the rim.
        brush([](float x, float y) {
            const float r = std::hypot(x, y);
            return White(std::clamp(1 - r, 0.f, 1.f) * std::clamp(1 - r, 0.f, 1.f) * 1.6f);
        }),
        // Hard round.
        brush([](float x, float y) { return White(Cover(Circle(x, y, 0.85f))); }),
        // Square.
        brush([](float x, float y) { return White(Cover(Box(x, y, 0.78f, 0.78f))); }),
        // Spray: scattered droplets, thicker towards the middle.
        brush([](float x, float y) {
            const int cx = static_cast<int>((x + 1) * 16), cy = static_cast<int>((y + 1) * 16);
            const float chance = 0.6f * std::clamp(1 - std::hypot(x, y), 0.f, 1.f);
            return White(Hash(cx, cy) < chance ? 0.9f : 0.f);
        }),
        // Flat streak: long across, so a stroke that turns the dabs draws a ribbon.
        brush([](float x, float y) { return White(Cover(std::hypot(x / 0.95f, y / 0.28f) - 1, 0.15f)); }),
        // Ring.
        brush([](float x, float y) { return White(Cover(std::abs(Circle(x, y, 0.68f)) - 0.16f)); }),
        // Star.
        brush([](float x, float y) { return White(Cover(Star(x, y, 0.95f))); }),
    };
}

std::vector<Sprite> Decals() {
    const auto decal = [](const Shade& s) { return Picture(kDecalPixels, kDecalPixelsPerUnit, s); };
    const Color gold{1, 0.8f, 0.15f, 1}, red{0.86f, 0.1f, 0.12f, 1}, white{0.97f, 0.97f, 0.97f, 1},
        dark{0.08f, 0.08f, 0.1f, 1}, orange{1, 0.45f, 0.1f, 1}, blue{0.15f, 0.4f, 0.9f, 1};
    return {
        // Gold star with a dark outline.
        decal([=](float x, float y) {
            const float d = Star(x, y, 0.95f);
            return With(d > -0.07f ? dark : gold, Cover(d));
        }),
        // Twin racing stripes.
        decal([=](float x, float y) {
            const float d = std::min(Box(x - 0.3f, y, 0.2f, 0.98f), Box(x + 0.3f, y, 0.2f, 0.98f));
            return With(white, Cover(d));
        }),
        // Flames: tongues rising from a hot base, yellow inside, red at the tips.
        decal([=](float x, float y) {
            const float wave = 0.25f * std::sin(x * 9) + 0.15f * std::sin(x * 23 + 1);
            const float top = 0.35f + wave - 0.45f * x * x;
            const float heat = std::clamp((top - y) / 1.2f, 0.f, 1.f);
            const Color c{1, 0.25f + 0.7f * heat, 0.05f + 0.2f * heat * heat, 1};
            return With(c, Cover(y - top, 0.06f) * Cover(std::abs(x) - 0.95f) * Cover(-y - 0.9f));
        }),
        decal([](float x, float y) { return Number(1, x, y); }),
        decal([](float x, float y) { return Number(7, x, y); }),
        decal([](float x, float y) { return Number(23, x, y); }),
        // Checkered flag.
        decal([=](float x, float y) {
            const bool square =
                (static_cast<int>(std::floor((x + 1) * 3)) + static_cast<int>(std::floor((y + 1) * 2.25f))) %
                2;
            return With(square ? dark : white, Cover(Box(x, y, 0.95f, 0.7f)));
        }),
        // Lightning bolt.
        decal([=](float x, float y) {
            const float upper = Box(x - 0.12f + y * 0.45f, y - 0.45f, 0.2f, 0.5f);
            const float lower = Box(x + 0.12f + y * 0.45f, y + 0.45f, 0.2f, 0.5f);
            return With(gold, Cover(std::min(upper, lower)));
        }),
        // Heart.
        decal([=](float x, float y) {
            const float d =
                std::min(Circle(x - 0.38f, y - 0.25f, 0.45f), Circle(x + 0.38f, y - 0.25f, 0.45f));
            const float point = Box((std::abs(x) + y * 0.9f) * 0.7f - 0.1f, y + 0.3f, 0.6f, 0.55f);
            return With(red, Cover(std::min(d, std::max(point, -y - 0.95f))));
        }),
        // The game's badge: an orange disc with a white T.
        decal([=](float x, float y) {
            const float disc = Circle(x, y, 0.92f);
            const float t = std::min(Box(x, y - 0.42f, 0.55f, 0.14f), Box(x, y + 0.1f, 0.14f, 0.6f));
            const Color face = Cover(t) > 0.5f ? white : orange;
            return With(disc > -0.07f ? dark : face, Cover(disc));
        }),
        // Chevrons pointing forward.
        decal([=](float x, float y) {
            float d = 10;
            for (float at : {-0.5f, 0.f, 0.5f}) d = std::min(d, std::abs(x - at - std::abs(y) * 0.5f) - 0.1f);
            return With(blue, Cover(d) * Cover(std::abs(y) - 0.8f));
        }),
        // Target rings.
        decal([=](float x, float y) {
            const float r = std::hypot(x, y);
            const bool band = static_cast<int>(r * 5) % 2 == 0;
            return With(band ? red : white, Cover(r - 0.95f));
        }),
    };
}

Sprite Cursor() {
    return Picture(kBrushPixels, kBrushPixelsPerUnit, [](float x, float y) {
        return White(0.9f * Cover(std::abs(Circle(x, y, 0.85f)) - 0.05f));
    });
}

}  // namespace paint_pictures
