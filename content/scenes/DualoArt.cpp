/*
 * Draws the mini-game's pictures from distances: each icon hands Icons::Draw a function telling
 * how far a point lies from the shape, negative inside. std::min of two distances joins shapes and
 * std::max keeps their overlap. The road is the exception, coloured pixel by pixel. Every later
 * call of a picture's function returns the same shared texture, so changing it in one place
 * changes it for all its users.
 */
#include "content/scenes/DualoArt.h"

#include "engine/render/Texture.h"
#include "engine/ui/Icons.h"

#include <algorithm>
#include <cmath>

namespace dualo_art {

namespace {

using tv::Vector2;
using tv::Icons::Box;
using tv::Icons::Circle;
using tv::Icons::Ring;
using tv::Icons::Segment;

constexpr Vector2 c{tv::Icons::kSize / 2.f, tv::Icons::kSize / 2.f};

// Each picture is drawn once, on first use.
template <class Make>
std::shared_ptr<tv::Texture> Once(Make make) {
    // Each lambda has a type of its own, so each picture gets its own instance of this static. Two
    // pictures passed as plain function pointers of one type would share a single texture.
    static std::shared_ptr<tv::Texture> t = make();
    return t;
}

// Half height of the cone's slanted edges: 16 at x = 44, where it meets the body, and 16 + 24 *
// 0.75 = 34 at x = 68, the full height of its box.
float Speaker(Vector2 p) {
    const float body = Box(p, {34, 64}, {12, 16}, 0, 3);
    // The cone: a box cut by two slanted edges, widening to the right.
    const float cone = std::max(Box(p, {56, 64}, {12, 34}), std::abs(p.y - 64) - (16 + (p.x - 44) * 0.75f));
    return std::min(body, cone);
}

}  // namespace

std::shared_ptr<tv::Texture> CarBody() {
    return Once([] {
        return tv::Icons::Draw([](Vector2 p) {
            // Box takes half sizes, so the body spans x 24 to 104, the 80 pixels by which
            // DualoBuilder scales the car. The wheels, centred on its sides, stick out 8 pixels.
            const float body = Box(p, c, {40, 60}, 0, 18);
            const float wheels =
                std::min({Box(p, {24, 34}, {8, 12}, 0, 3), Box(p, {104, 34}, {8, 12}, 0, 3),
                          Box(p, {24, 94}, {8, 12}, 0, 3), Box(p, {104, 94}, {8, 12}, 0, 3)});
            return std::min(body, wheels);
        });
    });
}

std::shared_ptr<tv::Texture> CarWindows() {
    return Once([] {
        return tv::Icons::Draw([](Vector2 p) {
            const float front = Box(p, {64, 82}, {28, 10}, 0, 5);
            const float back = Box(p, {64, 36}, {26, 7}, 0, 4);
            return std::min(front, back);
        });
    });
}

std::shared_ptr<tv::Texture> Catch() {
    return Once([] {
        return tv::Icons::Draw([](Vector2 p) { return std::min(Ring(p, c, 54, 12), Circle(p, c, 34)); });
    });
}

std::shared_ptr<tv::Texture> Dodge() {
    return Once([] {
        return tv::Icons::Draw([](Vector2 p) {
            return std::min(tv::Icons::BoxOutline(p, c, {52, 52}, 0, 12), Box(p, c, {30, 30}, 0, 4));
        });
    });
}

std::shared_ptr<tv::Texture> Road() {
    return Once([] {
        const int w = static_cast<int>(kRoadWidth * kRoadPixelsPerUnit);
        const int h = static_cast<int>(kRoadHeight * kRoadPixelsPerUnit);
        auto t = std::make_shared<tv::Texture>(w, h, tv::TextureFormat::RGB24);
        const tv::Color asphalt{0.16f, 0.12f, 0.28f}, line{0.85f, 0.85f, 0.95f}, middle{0.95f, 0.75f, 0.2f};
        // Lines between the two lanes of each half (dashed) and between the halves (solid). The
        // tiles follow each other 18.5 units apart: eight dashes to that, so the seam never shows.
        constexpr float kDashPeriod = 18.5f / 8;
        const float dashes[] = {-2.655f, 2.655f};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Pixel centres in world units, with x counted from the middle of the road: x =
                // 109 gives -0.025, inside the middle line.
                const float ux = (x + 0.5f) / kRoadPixelsPerUnit - kRoadWidth / 2;
                const float uy = (y + 0.5f) / kRoadPixelsPerUnit;
                tv::Color col = asphalt;
                if (std::abs(ux) < 0.09f) col = middle;
                for (float d : dashes)
                    if (std::abs(ux - d) < 0.06f && std::fmod(uy, kDashPeriod) < kDashPeriod / 2) col = line;
                t->SetPixel(x, y, col);
            }
        t->Apply();
        return t;
    });
}

std::shared_ptr<tv::Texture> SoundOn() {
    return Once([] {
        return tv::Icons::Draw([](Vector2 p) {
            const float waves =
                std::min(Segment(p, {82, 50}, {82, 78}, 8), Segment(p, {98, 40}, {98, 88}, 8));
            return std::min(Speaker(p), waves);
        });
    });
}

std::shared_ptr<tv::Texture> SoundOff() {
    return Once([] {
        return tv::Icons::Draw([](Vector2 p) {
            const float cross =
                std::min(Segment(p, {80, 50}, {104, 78}, 8), Segment(p, {80, 78}, {104, 50}, 8));
            return std::min(Speaker(p), cross);
        });
    });
}

std::shared_ptr<tv::Texture> Cross() {
    return Once([] {
        return tv::Icons::Draw([](Vector2 p) {
            return std::min(Segment(p, {20, 20}, {108, 108}, 14), Segment(p, {20, 108}, {108, 20}, 14));
        });
    });
}

}  // namespace dualo_art
