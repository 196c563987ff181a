#include "content/scenes/maps/FacadeTextures.h"

#include "content/scenes/maps/MapMesh.h"
#include "content/scenes/maps/MapNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace maps {
namespace {

constexpr int kSize = 512, kCell = kSize / Facade::kBays;  // pixels of one bay (and one floor)

struct Rect {
    int x0, y0, x1, y1;  // inclusive-exclusive, in a cell's pixels
    bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Glass: dark, a little lighter towards the top where it mirrors the sky, with a soft
// diagonal sheen.
Color Glass(int x, int y, const Rect& r, const Color& base) {
    const float up = static_cast<float>(y - r.y0) / static_cast<float>(std::max(r.y1 - r.y0, 1));
    const float sheen = std::max(0.f, 1 - std::abs(static_cast<float>((x - r.x0) - (y - r.y0)) - 18) / 10.f);
    return {base.r + 0.12f * up + 0.1f * sheen, base.g + 0.14f * up + 0.1f * sheen,
            base.b + 0.16f * up + 0.1f * sheen, 1};
}

// A framed window: frame `frame` pixels wide round the glass, a mullion down the middle.
bool Window(int x, int y, const Rect& r, int frame, const Color& glass, Color& out) {
    if (!r.Holds(x, y)) return false;
    const Rect inner{r.x0 + frame, r.y0 + frame, r.x1 - frame, r.y1 - frame};
    const int middle = (r.x0 + r.x1) / 2;
    if (!inner.Holds(x, y) || std::abs(x - middle) < frame / 2 + 1)
        out = {0.88f, 0.88f, 0.86f, 1};
    else
        out = Glass(x, y, inner, glass);
    return true;
}

float Grain(int x, int y, uint32_t salt) { return 0.03f * ValueNoise(x * 0.35f, y * 0.35f, salt); }

// Style 0: punched windows with a stone sill under each.
Color Punched(int x, int y) {
    Color out;
    if (Window(x, y, {30, 40, 98, 110}, 4, {0.14f, 0.2f, 0.28f, 1}, out)) return out;
    if (Rect{24, 30, 104, 40}.Holds(x, y))
        return y < 32 ? Color{0.7f, 0.7f, 0.7f, 1} : Color{0.93f, 0.92f, 0.9f, 1};
    const float w = 0.95f + Grain(x, y, 5);
    return {w, w, w, 1};
}

// Style 1: a band of glass round each floor between mullions, a spandrel below it.
Color Ribbon(int x, int y) {
    if (y >= 44 && y < 124) {
        if (x % 32 < 4) return {0.32f, 0.34f, 0.37f, 1};
        return Glass(x % 32, y, {4, 44, 32, 124}, {0.12f, 0.22f, 0.26f, 1});
    }
    if (y >= 38 && y < 44) return {0.35f, 0.36f, 0.38f, 1};
    const float w = 0.9f + Grain(x, y, 9);
    return {w, w, w, 1};
}

// Style 2: brick courses with two tall windows a bay, a stone lintel over each.
Color Brick(int x, int y, int wx) {
    Color out;
    for (const int left : {14, 76})
        if (Window(x, y, {left, 18, left + 38, 108}, 4, {0.12f, 0.16f, 0.22f, 1}, out)) return out;
    for (const int left : {10, 72})
        if (Rect{left, 108, left + 46, 118}.Holds(x, y)) return {0.92f, 0.9f, 0.86f, 1};
    const int course = y / 6, joint = (wx + (course % 2) * 8) % 16;
    if (y % 6 == 0 || joint == 0) return {0.86f, 0.84f, 0.8f, 1};
    const float b = 0.72f + 0.08f * ValueNoise(static_cast<float>((wx + (course % 2) * 8) / 16),
                                               static_cast<float>(course), 3);
    return {b, b * 0.78f, b * 0.68f, 1};
}

// A shop a bay wide: a plinth, a display window with its door, a coloured sign above.
Color Shop(int x, int y, int shop) {
    static constexpr std::array<Color, 4> kSigns{{{0.75f, 0.18f, 0.15f, 1},
                                                  {0.16f, 0.5f, 0.3f, 1},
                                                  {0.15f, 0.3f, 0.65f, 1},
                                                  {0.85f, 0.55f, 0.12f, 1}}};
    if (y < 22) return {0.32f, 0.32f, 0.33f, 1};
    if (y >= 196 && y < 236) {
        const Color sign = kSigns[static_cast<size_t>(shop) % kSigns.size()];
        return y >= 204 && y < 228 && x > 16 && x < 112 && (x / 6) % 3 != 2 ? Shade(sign, 1.35f) : sign;
    }
    Color out;
    if (Window(x, y, {84, 22, 116, 170}, 4, {0.1f, 0.12f, 0.14f, 1}, out)) return out;  // the door
    if (Window(x, y, {8, 40, 84, 190}, 5, {0.2f, 0.24f, 0.26f, 1}, out)) return out;
    const float w = 0.9f + Grain(x, y, 11);
    return {w, w, w, 1};
}

std::shared_ptr<Texture> Paint(const char* name, int width, int height,
                               const std::function<Color(int x, int y)>& pixel) {
    auto t = std::make_shared<Texture>(width, height, TextureFormat::RGB24);
    t->name = name;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t->SetPixel(x, y, pixel(x, y));
    t->Apply();
    return t;
}

}  // namespace

std::shared_ptr<Texture> Facade::Style(int style) {
    static const std::array<std::shared_ptr<Texture>, kStyles> styles{
        Paint("FacadePunched", kSize, kSize, [](int x, int y) { return Punched(x % kCell, y % kCell); }),
        Paint("FacadeRibbon", kSize, kSize, [](int x, int y) { return Ribbon(x % kCell, y % kCell); }),
        Paint("FacadeBrick", kSize, kSize, [](int x, int y) { return Brick(x % kCell, y % kCell, x); })};
    return styles[static_cast<size_t>(std::clamp(style, 0, kStyles - 1))];
}

std::shared_ptr<Texture> Facade::Shops() {
    static const auto shops =
        Paint("FacadeShops", kSize, kSize / 2, [](int x, int y) { return Shop(x % kCell, y, x / kCell); });
    return shops;
}

}  // namespace maps
