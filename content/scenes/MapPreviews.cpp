/*
 * Paints a small picture for each map scene out of plain arithmetic and serves it as a texture. A
 * painter turns a point (u, v) into a colour, usually laying shapes from back to front so that a
 * later assignment covers an earlier one, and Paint runs it over every pixel. The table in
 * Painters ties scene names to painters; static initialisation registers a factory for each entry,
 * and Preview looks names up in the same table before loading. Painters keep no state and take
 * their variety from Hash, so a picture comes out the same each time.
 */
#include "content/scenes/MapPreviews.h"

#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace map_previews {
namespace {

using tv::Color;

// Width over height is about 1.44, the factor that scales u in the distance tests below; it keeps
// suns and the moon round. Change the size and those factors must change too.
constexpr int kWidth = 208, kHeight = 144;

Color Mix(Color a, Color b, float t) {
    // Clamping lets callers pass a raw ratio: Sky goes negative below v = 0.3 and simply gets the
    // horizon colour.
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A repeatable pseudo-random value in 0..1 for an integer cell.
float Hash(int i) {
    const float s = std::sin(static_cast<float>(i) * 127.1f + 311.7f) * 43758.547f;
    // Subtracting the floor, not truncating, keeps negative values in range: -2.3 becomes 0.7.
    return s - std::floor(s);
}

// (u, v) run 0..1 across and up the picture.
using Painter = std::function<Color(float u, float v)>;

Color Sky(float v, Color horizon, Color top) { return Mix(horizon, top, (v - 0.3f) / 0.7f); }

// Towers of lit or tinted windows along a street.
Color City(float u, float v, bool night) {
    const Color sky = night ? Sky(v, {0.1f, 0.1f, 0.25f, 1}, {0.02f, 0.02f, 0.08f, 1})
                            : Sky(v, {0.75f, 0.85f, 0.95f, 1}, {0.35f, 0.6f, 0.9f, 1});
    if (v < 0.22f) {  // the street, with its middle line
        // The line is cut into dashes 0.025 high: v from 0 to 0.025 is painted, 0.025 to 0.05 is
        // left as road, and so on.
        const bool line = std::abs(u - 0.5f) < 0.012f && std::fmod(v * 40, 2) < 1;
        return line ? Color{1, 0.85f, 0.2f, 1} : Color{0.22f, 0.23f, 0.25f, 1};
    }
    // Thirteen towers share the width, and the tower's index fixes its height, between 0.42 and
    // 0.92, so all its pixels agree on it.
    const int block = static_cast<int>(u * 13);
    const float top = 0.42f + 0.5f * Hash(block);
    if (night && glm::distance(tv::Vector2{u * 1.44f, v}, {1.15f, 0.85f}) < 0.06f)
        return {0.95f, 0.95f, 0.85f, 1};
    if (v > top) return sky;
    const Color wall = night ? Color{0.08f, 0.09f, 0.13f, 1}
                             : Mix({0.45f, 0.48f, 0.55f, 1}, {0.7f, 0.68f, 0.64f, 1}, Hash(block + 50));
    // Each tower has 4 window columns, 52 across the picture, and rows are 1/30 of its height. wx
    // and wy are the position within one such cell; the middle part is glass, the rest wall.
    const float wx = std::fmod(u * 13 * 4, 1), wy = std::fmod(v * 30, 1);
    if (wx > 0.3f && wx < 0.75f && wy > 0.35f && wy < 0.8f) {
        // Rows stay below 30, so a column step of 97 gives each window its own number: column 26,
        // row 15 is 2537. At night about 55 % of them are lit.
        const int cell = static_cast<int>(u * 52) * 97 + static_cast<int>(v * 30);
        if (night) return Hash(cell) > 0.45f ? Color{1, 0.85f, 0.45f, 1} : Color{0.12f, 0.13f, 0.18f, 1};
        return {0.3f, 0.42f, 0.6f, 1};
    }
    return wall;
}

Color Desert(float u, float v) {
    Color c = Sky(v, {1, 0.86f, 0.6f, 1}, {0.95f, 0.55f, 0.3f, 1});
    if (glm::distance(tv::Vector2{u * 1.44f, v}, {0.35f, 0.72f}) < 0.09f) c = {1, 0.95f, 0.75f, 1};
    const float far = 0.46f + 0.05f * std::sin(u * 9 + 1) + 0.03f * std::sin(u * 23);
    const float near = 0.3f + 0.08f * std::sin(u * 5 + 2.5f) + 0.03f * std::sin(u * 17 + 1);
    // The near dune is tested after the far one, so it wins wherever the two overlap.
    if (v < far) c = {0.88f, 0.68f, 0.42f, 1};
    if (v < near) c = Mix({0.78f, 0.55f, 0.3f, 1}, {0.93f, 0.74f, 0.46f, 1}, v / near);
    return c;
}

// White salt to the horizon under flat-topped red mesas, a road running out to them.
Color SaltFlats(float u, float v) {
    Color c = Sky(v, {0.92f, 0.9f, 0.85f, 1}, {0.5f, 0.7f, 0.92f, 1});
    const float horizon = 0.4f;
    // Each mesa is flat within its half width and then drops 8 units of v per unit of u. The left
    // one is 0.62 high up to 0.1 from u = 0.22; at u = 0.345 it is down to 0.62 - 8 * 0.025 =
    // 0.42.
    const float mesa = std::max({0.62f - 8 * std::max(std::abs(u - 0.22f) - 0.1f, 0.f),
                                 0.55f - 8 * std::max(std::abs(u - 0.7f) - 0.14f, 0.f), 0.f});
    if (v < mesa) c = Mix({0.62f, 0.28f, 0.18f, 1}, {0.8f, 0.42f, 0.26f, 1}, (v - horizon) / 0.2f);
    if (v < horizon) {
        // The road's half width grows from 0.02 at the horizon to 0.22 at the bottom edge, which
        // gives the perspective.
        const float road = 0.02f + (horizon - v) * 0.5f;
        c = std::abs(u - 0.5f) < road ? Color{0.25f, 0.25f, 0.27f, 1}
                                      : Mix({0.97f, 0.97f, 0.95f, 1}, {0.85f, 0.86f, 0.88f, 1}, v / horizon);
    }
    return c;
}

// Wooded hills round a lake.
Color Forest(float u, float v) {
    Color c = Sky(v, {0.8f, 0.9f, 0.95f, 1}, {0.4f, 0.65f, 0.9f, 1});
    const float hill = 0.5f + 0.1f * std::sin(u * 4 + 0.5f) + 0.04f * std::sin(u * 11);
    // Pointed trees standing on the hill line.
    const float cell = u * 26;
    const float x = std::fmod(cell, 1) - 0.5f;
    // The last factor is 1 in the middle of a cell and -0.1 at its edges, so each tree narrows to
    // a point and the hill line shows between neighbours.
    const float tree = hill + 0.16f * (0.6f + 0.4f * Hash(static_cast<int>(cell))) * (1 - 2.2f * std::abs(x));
    if (v < tree) c = {0.12f, 0.35f, 0.16f, 1};
    if (v < hill) c = Mix({0.16f, 0.42f, 0.18f, 1}, {0.3f, 0.55f, 0.25f, 1}, v / hill);
    // An ellipse centred on (0.55, 0.14) that touches the bottom edge; values under 1 are inside.
    // It comes last and so covers the hill.
    const float lake = std::pow((u - 0.55f) / 0.42f, 2.f) + std::pow((v - 0.14f) / 0.14f, 2.f);
    if (lake < 1) c = Mix({0.2f, 0.45f, 0.7f, 1}, {0.45f, 0.7f, 0.9f, 1}, v / 0.3f);
    return c;
}

// Peaks with snow on their tops, a snowfield in front and falling flakes.
Color Snow(float u, float v) {
    Color c = Sky(v, {0.85f, 0.88f, 0.92f, 1}, {0.55f, 0.65f, 0.8f, 1});
    const float peaks[][3] = {
        {0.15f, 0.78f, 1.5f}, {0.45f, 0.9f, 1.6f}, {0.78f, 0.72f, 1.4f}, {1.0f, 0.8f, 1.5f}};
    float ridge = 0;
    // Each peak is {u of the tip, height, slope}, and the ridge is the highest of these triangles:
    // at u = 0.55 the second gives 0.9 - 0.1 * 1.6 = 0.74.
    for (const auto& p : peaks) ridge = std::max(ridge, p[1] - std::abs(u - p[0]) * p[2]);
    if (v < ridge)
        c = v > ridge - 0.1f || v > 0.7f ? Color{0.96f, 0.97f, 1, 1} : Color{0.42f, 0.45f, 0.52f, 1};
    if (v < 0.3f) c = Mix({0.85f, 0.88f, 0.94f, 1}, {0.97f, 0.98f, 1, 1}, v / 0.3f);
    // Flakes fill cells of about 3 by 3 pixels, and roughly 1.5 % of the cells are white.
    const int flake = static_cast<int>(u * 70) * 131 + static_cast<int>(v * 48);
    if (Hash(flake) > 0.985f) c = Color::White();
    return c;
}

const std::map<std::string, Painter>& Painters() {
    // Being local, the table is built on first use, so it is ready for the registration below and
    // for any earlier caller of Preview.
    static const std::map<std::string, Painter> painters{
        {"City", [](float u, float v) { return City(u, v, false); }},
        {"City_Night", [](float u, float v) { return City(u, v, true); }},
        {"Desert", Desert},
        {"Desert2", SaltFlats},
        {"Forest", Forest},
        {"SnowyMountains", Snow},
    };
    return painters;
}

std::shared_ptr<tv::Texture> Paint(const Painter& paint) {
    auto t = std::make_shared<tv::Texture>(kWidth, kHeight, tv::TextureFormat::RGB24);
    t->readable = false;  // only drawn
    // Sampling at pixel centres keeps u and v strictly between 0 and 1, so indices such as u * 13
    // never reach 13.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) t->SetPixel(x, y, paint((x + 0.5f) / kWidth, (y + 0.5f) / kHeight));
    t->Apply();
    return t;
}

const bool registered = [] {
    // Each factory holds its own copy of the painter. The key prefix must match the one Preview
    // loads with.
    for (const auto& [scene, paint] : Painters())
        tv::Resources::Register<tv::Texture>("MapPreviews/" + scene, [p = paint] { return Paint(p); });
    return true;
}();

}  // namespace

std::shared_ptr<tv::Texture> Preview(const std::string& scene) {
    (void)registered;
    // Checking the table first means Resources is only asked for names registered above.
    if (!Painters().contains(scene)) return nullptr;
    return tv::Resources::Load<tv::Texture>("MapPreviews/" + scene);
}

}  // namespace map_previews
