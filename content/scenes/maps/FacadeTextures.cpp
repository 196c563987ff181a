#include "content/scenes/maps/FacadeTextures.h"

#include "content/scenes/maps/MapMesh.h"
#include "content/scenes/maps/MapNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

namespace maps {
namespace {

constexpr int kSize = 512, kCell = kSize / Facade::kBays;  // pixels of one bay (and one floor)
constexpr int kShopRows = kSize / 2;
constexpr int kRows = Facade::kStyles * kSize + kShopRows;

// What a pixel of a facade shows, for its look at night: a pane of glass (its window's number
// within the bay, 0 up), a frame, plain wall or a shop's sign.
enum Part : int8_t { kWall = -1, kFrame = -2, kSign = -3 };

struct Texel {
    Color color;
    int8_t part = kWall;
};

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

// A framed window, pane `pane`: frame `frame` pixels wide round the glass, a mullion down the
// middle.
bool Window(int x, int y, const Rect& r, int frame, const Color& glass, int8_t pane, Texel& out) {
    if (!r.Holds(x, y)) return false;
    const Rect inner{r.x0 + frame, r.y0 + frame, r.x1 - frame, r.y1 - frame};
    const int middle = (r.x0 + r.x1) / 2;
    if (!inner.Holds(x, y) || std::abs(x - middle) < frame / 2 + 1)
        out = {{0.88f, 0.88f, 0.86f, 1}, kFrame};
    else
        out = {Glass(x, y, inner, glass), pane};
    return true;
}

float Grain(int x, int y, uint32_t salt) { return 0.03f * ValueNoise(x * 0.35f, y * 0.35f, salt); }

Texel Plain(float w) { return {{w, w, w, 1}, kWall}; }

// Style 0: punched windows with a stone sill under each.
Texel Punched(int x, int y) {
    Texel out;
    if (Window(x, y, {30, 40, 98, 110}, 4, {0.14f, 0.2f, 0.28f, 1}, 0, out)) return out;
    if (Rect{24, 30, 104, 40}.Holds(x, y))
        return {y < 32 ? Color{0.7f, 0.7f, 0.7f, 1} : Color{0.93f, 0.92f, 0.9f, 1}, kFrame};
    return Plain(0.95f + Grain(x, y, 5));
}

// Style 1: a band of glass round each floor between mullions, a spandrel below it.
Texel Ribbon(int x, int y) {
    if (y >= 44 && y < 124) {
        if (x % 32 < 4) return {{0.32f, 0.34f, 0.37f, 1}, kFrame};
        return {Glass(x % 32, y, {4, 44, 32, 124}, {0.12f, 0.22f, 0.26f, 1}), static_cast<int8_t>(x / 32)};
    }
    if (y >= 38 && y < 44) return {{0.35f, 0.36f, 0.38f, 1}, kFrame};
    return Plain(0.9f + Grain(x, y, 9));
}

// Style 2: brick courses with two tall windows a bay, a stone lintel over each.
Texel Brick(int x, int y) {
    Texel out;
    for (const int8_t pane : {0, 1})
        if (Window(x, y, {14 + 62 * pane, 18, 52 + 62 * pane, 108}, 4, {0.12f, 0.16f, 0.22f, 1}, pane, out))
            return out;
    for (const int left : {10, 72})
        if (Rect{left, 108, left + 46, 118}.Holds(x, y)) return {{0.92f, 0.9f, 0.86f, 1}, kFrame};
    const int course = y / 6, joint = (x + (course % 2) * 8) % 16;
    if (y % 6 == 0 || joint == 0) return Plain(0.86f);
    const float b = 0.72f + 0.08f * ValueNoise(static_cast<float>((x + (course % 2) * 8) / 16),
                                               static_cast<float>(course), 3);
    return {{b, b * 0.78f, b * 0.68f, 1}, kWall};
}

// A shop a bay wide: a plinth, a display window (pane 0) with its door (pane 1), a coloured sign
// above.
Texel Shop(int x, int y, int shop) {
    static constexpr std::array<Color, 4> kSigns{{{0.75f, 0.18f, 0.15f, 1},
                                                  {0.16f, 0.5f, 0.3f, 1},
                                                  {0.15f, 0.3f, 0.65f, 1},
                                                  {0.85f, 0.55f, 0.12f, 1}}};
    if (y < 22) return {{0.32f, 0.32f, 0.33f, 1}, kWall};
    if (y >= 196 && y < 236) {
        const Color sign = kSigns[static_cast<size_t>(shop) % kSigns.size()];
        const bool letter = y >= 204 && y < 228 && x > 16 && x < 112 && (x / 6) % 3 != 2;
        return {letter ? Shade(sign, 1.35f) : sign, kSign};
    }
    Texel out;
    if (Window(x, y, {84, 22, 116, 170}, 4, {0.1f, 0.12f, 0.14f, 1}, 1, out)) return out;
    if (Window(x, y, {8, 40, 84, 190}, 5, {0.2f, 0.24f, 0.26f, 1}, 0, out)) return out;
    return Plain(0.9f + Grain(x, y, 11));
}

// A painted tile: a style's one bay by one floor, or the row of shops.
struct Tile {
    int width, height;
    std::vector<Texel> texels;
    const Texel& at(int x, int y) const { return texels[static_cast<size_t>(y * width + x)]; }
};

Tile PaintTile(int width, int height, const std::function<Texel(int x, int y)>& texel) {
    Tile t{width, height, {}};
    t.texels.reserve(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t.texels.push_back(texel(x, y));
    return t;
}

// Painted once, for the day's textures and the night's alike.
const Tile& TileOf(int style) {
    static const std::array<Tile, Facade::kStyles + 1> tiles{
        PaintTile(kCell, kCell, Punched), PaintTile(kCell, kCell, Ribbon), PaintTile(kCell, kCell, Brick),
        PaintTile(kSize, kShopRows, [](int x, int y) { return Shop(x % kCell, y, x / kCell); })};
    return tiles[static_cast<size_t>(std::clamp(style, 0, Facade::kShops))];
}

// One band of the day's texture from row `row0`: the tile once, then copied across and up.
void PaintDayBand(Texture& t, int row0, const Tile& tile, int rows) {
    for (int y = 0; y < tile.height; ++y)
        for (int x = 0; x < tile.width; ++x) t.SetPixel(x, row0 + y, tile.at(x, y).color);
    const size_t row = static_cast<size_t>(t.width()) * 3, span = static_cast<size_t>(tile.width) * 3;
    uint8_t* band = t.data().data() + static_cast<size_t>(row0) * row;
    for (int y = 0; y < tile.height; ++y)
        for (int x = tile.width; x < t.width(); x += tile.width)
            std::memcpy(band + y * row + static_cast<size_t>(x) * 3, band + y * row, span);
    for (int y = tile.height; y < rows; ++y) std::memcpy(band + y * row, band + (y % tile.height) * row, row);
}

// How a window looks at night: lit warm, lit by a screen's blue, or dark.
enum class Pane { Lamp, Screen, Dark };

Color AtNight(const Texel& day, Pane pane) {
    if (day.part == kWall) return Shade(day.color, 0.1f);
    if (day.part == kFrame) return Shade(day.color, 0.2f);
    if (day.part == kSign) return Shade(day.color, 1.3f);
    const float sheen = 0.8f + day.color.b;  // the day glass's light, for a little life in the pane
    switch (pane) {
        case Pane::Lamp:
            return Shade({1, 0.8f, 0.5f, 1}, 0.75f * sheen);
        case Pane::Screen:
            return Shade({0.5f, 0.65f, 1, 1}, 0.7f * sheen);
        case Pane::Dark:
            break;
    }
    return Shade(day.color, 0.45f);
}

// One band of the night texture from row `row0`: the tile across and up, each window of each
// copy lit at random; the shops' windows all lit.
void PaintNightBand(Texture& t, int row0, const Tile& tile, int rows, bool shops, MapRandom& random) {
    constexpr int kPanes = 4;  // the most windows a tile holds
    for (int cy = 0; cy < rows; cy += tile.height)
        for (int cx = 0; cx < t.width(); cx += tile.width) {
            std::array<Pane, kPanes> panes{};
            for (Pane& p : panes) {
                const float r = random.Next();
                p = shops || r < 0.42f ? Pane::Lamp : r < 0.5f ? Pane::Screen : Pane::Dark;
            }
            for (int y = 0; y < tile.height; ++y)
                for (int x = 0; x < tile.width; ++x) {
                    const Texel& day = tile.at(x, y);
                    t.SetPixel(cx + x, row0 + cy + y,
                        AtNight(day, panes[static_cast<size_t>(std::max<int>(day.part, 0))]));
                }
        }
}

}  // namespace

std::shared_ptr<Texture> Facade::Day() {
    static const auto day = [] {
        auto t = std::make_shared<Texture>(kSize, kRows, TextureFormat::RGB24);
        t->name = "Facades";
        t->readable = false;  // only drawn
        for (int s = 0; s < kStyles; ++s) PaintDayBand(*t, s * kSize, TileOf(s), kSize);
        PaintDayBand(*t, kStyles * kSize, TileOf(kShops), kShopRows);
        t->Apply();
        return t;
    }();
    return day;
}

std::shared_ptr<Texture> Facade::Night() {
    static const auto night = [] {
        auto t = std::make_shared<Texture>(kSize, kRows, TextureFormat::RGB24);
        t->name = "FacadesNight";
        t->readable = false;  // only drawn
        MapRandom random(77);
        for (int s = 0; s < kStyles; ++s) PaintNightBand(*t, s * kSize, TileOf(s), kSize, false, random);
        PaintNightBand(*t, kStyles * kSize, TileOf(kShops), kShopRows, true, random);
        t->Apply();
        return t;
    }();
    return night;
}

Facade::Band Facade::BandOf(int style) {
    const int s = std::clamp(style, 0, kShops);
    const float rows = s < kShops ? kSize : kShopRows;
    // Half a pixel in from either edge, so that filtering never reaches the next band.
    return {(static_cast<float>(s * kSize) + 0.5f) / kRows, (rows - 1) / kRows};
}

}  // namespace maps
