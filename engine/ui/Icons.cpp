/*
 * Draws icons from functions that give a point's signed distance to a shape's edge. Distances
 * combine by arithmetic: the smaller of two joins the shapes, the larger limits one to the other,
 * and negating one turns it into a hole. A table maps each name to its function, and a static
 * initialiser registers a loader for each entry with Resources. Get checks a name against the same
 * table before it asks Resources for the texture; the loader runs Draw, which samples the function
 * at the pixel centres and turns distance into alpha.
 */
#include "engine/ui/Icons.h"

#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace tv::Icons {

float Circle(Vector2 p, Vector2 centre, float radius) { return glm::distance(p, centre) - radius; }

// The band lies half its width to either side of `radius`: radius 36 and width 10 fill distances
// 31 to 41.
float Ring(Vector2 p, Vector2 centre, float radius, float width) {
    return std::abs(glm::distance(p, centre) - radius) - width / 2;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float width) {
    const Vector2 ab = b - a;
    // Projects the point onto the line and clamps it to the two ends, which gives the stroke round
    // caps. The ends must differ, since equal ones divide zero by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::distance(p, a + t * ab) - width / 2;
}

float Box(Vector2 p, Vector2 centre, Vector2 half, float degrees, float round) {
    const float r = glm::radians(degrees);
    const Vector2 d = p - centre;
    // Turns the point back by `degrees` into the box's own axes, then folds the four quadrants
    // into one. The half size shrinks by `round` here and the result grows by it below, so
    // rounding keeps the outer size.
    const Vector2 q = Vector2{std::abs(d.x * std::cos(r) + d.y * std::sin(r)),
                              std::abs(-d.x * std::sin(r) + d.y * std::cos(r))} -
                      half + Vector2{round, round};
    // Outside, the first term is the distance to the nearest edge or corner; inside it is zero and
    // the second gives the negative depth.
    return glm::length(glm::max(q, Vector2{0, 0})) + std::min(std::max(q.x, q.y), 0.f) - round;
}

float BoxOutline(Vector2 p, Vector2 centre, Vector2 half, float degrees, float width) {
    // The line straddles the box's edge, so a half size of 22 with width 8 reaches 26 from the
    // centre.
    return std::abs(Box(p, centre, half, degrees)) - width / 2;
}

float Head(Vector2 p, Vector2 tip, Vector2 dir, float size, float width) {
    // `dir` is expected to have unit length: both strokes then run back from the tip at 45
    // degrees, reaching `size` behind it and `size` to the side.
    const Vector2 side{-dir.y, dir.x};
    return std::min(Segment(p, tip, tip - dir * size + side * size, width),
                    Segment(p, tip, tip - dir * size - side * size, width));
}

std::shared_ptr<Texture> Draw(const std::function<float(Vector2)>& distance) {
    auto t = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Half a pixel inside the edge gives alpha 1, on the edge 0.5, and half a pixel
            // outside 0.
            const float a = std::clamp(0.5f - distance({x + 0.5f, y + 0.5f}), 0.f, 1.f);
            t->SetPixel(x, y, {1, 1, 1, a});
        }
    t->Apply();
    return t;
}

namespace {

constexpr Vector2 c{kSize / 2.f, kSize / 2.f};
constexpr float kStroke = 10;

// Inside only where the point is in the shape and not in the hole. Anything joined after the cut
// can cover the hole again.
float Cut(float shape, float hole) { return std::max(shape, -hole); }

// A closed polygon, filled: the distance to its nearest edge, negative inside (even-odd rule).
template <size_t N>
float Polygon(Vector2 p, const std::array<Vector2, N>& corners) {
    float edge = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vector2 a = corners[i], b = corners[j];
        // With width 0 this is the plain distance to the edge.
        edge = std::min(edge, Segment(p, a, b, 0));
        // Counts the edges crossed by a ray running right from the point. Comparing with > on both
        // ends counts a shared corner once and skips level edges, so the division never meets a
        // zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -edge : edge;
}

// A pedal: a rounded plate with grip slots across it.
float Pedal(Vector2 p, Vector2 half, int slots) {
    float grip = 1e9f;
    for (int i = 0; i < slots; ++i) {
        // Spaces the slots evenly over the height: four slots on a half height of 46 lie 18.4
        // apart, at y 36.4, 54.8, 73.2 and 91.6.
        const float y = c.y + (static_cast<float>(i) - (slots - 1) / 2.f) * 2 * half.y / (slots + 1);
        grip = std::min(grip, Box(p, {c.x, y}, {half.x - 10, 3}));
    }
    return Cut(Box(p, c, half, 0, 10), grip);
}

// Round arrow: a ring open between 40° and 110°, its head at the 40° end, turning clockwise.
float TurnArrow(Vector2 p) {
    constexpr float kRadius = 36;
    const Vector2 d = p - c;
    const float angle = glm::degrees(std::atan2(d.y, d.x));
    // atan2 gives -180 to 180 degrees, so the gap needs no wrapping. The huge distance inside it
    // leaves the ring out of the minimum.
    const float ring = angle > 40 && angle < 110 ? 1e9f : Ring(p, c, kRadius, kStroke);
    const float end = glm::radians(40.f);
    const Vector2 at = c + kRadius * Vector2{std::cos(end), std::sin(end)};
    const Vector2 along{std::sin(end), -std::cos(end)};  // the clockwise way round
    return std::min(ring, Head(p, at + along * 2.f, -along, 16, kStroke));
}

// A door frame and an arrow through it, into the door (in) or out of it.
float Door(Vector2 p, bool in) {
    const float doorX = in ? 80 : 48;
    // Going in, the frame is centred on x 58 and 102 and the tip stops between them at 74; going
    // out, the frame is at 26 and 70 and the arrow starts inside it at 54. The shaft ends 4 short,
    // so its round cap stays behind the tip.
    const float from = in ? 12 : 54, to = in ? 74 : 116;
    return std::min({BoxOutline(p, {doorX, c.y}, {22, 40}, 0, 8),
                     Segment(p, {from, c.y}, {to - 4, c.y}, kStroke),
                     Head(p, {to, c.y}, {1, 0}, 18, kStroke)});
}

// A steering wheel: rim, hub and three spokes.
float WheelShape(Vector2 p) {
    return std::min({Ring(p, c, 48, 10), Circle(p, c, 10), Segment(p, c, c + Vector2{-46, 6}, 8),
                     Segment(p, c, c + Vector2{46, 6}, 8), Segment(p, c, c + Vector2{0, -46}, 8)});
}

// A local static is built on the first call, so the registration below can use it during static
// initialisation.
const std::map<std::string, std::function<float(Vector2)>>& Shapes() {
    static const std::map<std::string, std::function<float(Vector2)>> shapes{
        {"Disc", [](Vector2 p) { return Circle(p, c, c.x - 1); }},
        {"Ring", [](Vector2 p) { return Ring(p, c, c.x - 4, 5); }},
        {"Gas",
         [](Vector2 p) {
             return Pedal(p, {26, 46}, 4);
         }},
        {"Brake",
         [](Vector2 p) {
             return Pedal(p, {44, 28}, 2);
         }},
        {"Handbrake",
         [](Vector2 p) {
             return std::min(
                 {Segment(p, {36, 34}, {92, 96}, 16), Ring(p, {36, 34}, 14, 8), Circle(p, {92, 96}, 14)});
         }},
        {"Nitro",
         [](Vector2 p) {
             // Body (y 14 to 90), neck (88 to 108) and cap (108 to 116) overlap or meet, so the
             // bottle has no gaps.
             const float bottle = std::min(
                 {Box(p, {64, 52}, {24, 38}, 0, 10), Box(p, {64, 98}, {9, 10}), Box(p, {64, 112}, {16, 4})});
             return Cut(bottle, std::min(Head(p, {64, 70}, {0, 1}, 13, 7), Head(p, {64, 50}, {0, 1}, 13, 7)));
         }},
        {"Gear",
         [](Vector2 p) {
             float h = Segment(p, {36, 64}, {92, 64}, kStroke);
             for (float x : {36.f, 64.f, 92.f})
                 h = std::min({h, Segment(p, {x, 34}, {x, 94}, kStroke), Circle(p, {x, 98}, 11)});
             return h;
         }},
        {"Reset", TurnArrow},
        // A dial's ring of ticks over three quarters of a turn, open at the bottom.
        {"Dial",
         [](Vector2 p) {
             float ticks = 1e9f;
             for (int i = 0; i <= 12; ++i) {
                 // Thirteen ticks run from 225 degrees at the lower left, over the top, to -45 at
                 // the lower right.
                 const float a = glm::radians(225.f - 22.5f * static_cast<float>(i));
                 const Vector2 d{std::cos(a), std::sin(a)};
                 // Every third tick starts further in, at 44 instead of 50, which makes it longer.
                 ticks = std::min(ticks, Segment(p, c + d * (i % 3 == 0 ? 44.f : 50.f), c + d * 56.f, 4));
             }
             return ticks;
         }},
        {"Enter", [](Vector2 p) { return Door(p, true); }},
        {"Exit", [](Vector2 p) { return Door(p, false); }},
        {"Jump",
         [](Vector2 p) {
             return std::min({Segment(p, {64, 38}, {64, 104}, 12), Head(p, {64, 110}, {0, 1}, 24, 12),
                              Segment(p, {28, 20}, {100, 20}, 8)});
         }},
        {"Left",
         [](Vector2 p) {
             // The strokes run from the tip at (40, 64) back to (72, 96) and (72, 32).
             return Head(p, {40, 64}, {-1, 0}, 32, 16);
         }},
        {"Right",
         [](Vector2 p) {
             return Head(p, {88, 64}, {1, 0}, 32, 16);
         }},
        {"Wheel", WheelShape},
        // A phone tilted to the right, with arrows for the tilt both ways.
        {"Tilt",
         [](Vector2 p) {
             // The directions (0.6, 0.8) have unit length, as Head needs to keep its size.
             return std::min({BoxOutline(p, c, {20, 36}, -20, 6), Head(p, {18, 40}, {-0.6f, -0.8f}, 12, 6),
                              Head(p, {110, 88}, {0.6f, 0.8f}, 12, 6)});
         }},
        // Two buttons, left and right.
        {"Buttons",
         [](Vector2 p) {
             return std::min({BoxOutline(p, c - Vector2{30, 0}, {24, 24}, 0, 5),
                              Head(p, c - Vector2{40, 0}, {-1, 0}, 12, 7),
                              BoxOutline(p, c + Vector2{30, 0}, {24, 24}, 0, 5),
                              Head(p, c + Vector2{40, 0}, {1, 0}, 12, 7)});
         }},
        // A padlock: a shackle over a body with a keyhole.
        {"Lock",
         [](Vector2 p) {
             const Vector2 d = p - Vector2{64, 76};
             // Above y 76 the shackle is the ring, below it a straight leg that ends inside the
             // body. A whole ring would pass y 44 to 56 at its bottom and fill part of the
             // keyhole, being joined after the cut.
             const float shackle =
                 d.y < 0 ? Segment(p, {64 - 26, 76}, {64 - 26, 60}, 12) : Ring(p, {64, 76}, 26, 12);
             const float right = Segment(p, {64 + 26, 76}, {64 + 26, 60}, 12);
             const float body = Cut(Box(p, {64, 40}, {42, 32}, 0, 8),
                                    std::min(Circle(p, {64, 46}, 8), Box(p, {64, 32}, {3.5f, 10})));
             return std::min({shackle, right, body});
         }},
        // The phone's icons.
        // A phone: a rounded body with its screen cut out and a button below it.
        {"Phone",
         [](Vector2 p) {
             return Cut(Cut(Box(p, c, {30, 52}, 0, 10), Box(p, {64, 70}, {22, 34}, 0, 3)),
                        Circle(p, {64, 24}, 5));
         }},
        // A camera: a body with the lens ring and the viewfinder bump.
        {"Camera",
         [](Vector2 p) {
             const float body = std::min(Box(p, {64, 56}, {50, 32}, 0, 8), Box(p, {44, 94}, {16, 8}, 0, 3));
             // The lens disc is joined after the hole is cut, which leaves a clear ring from
             // radius 12 to 22.
             return std::min(Cut(body, Circle(p, {64, 56}, 22)), Circle(p, {64, 56}, 12));
         }},
        // A picture: a frame with a sun over two hills.
        {"Gallery",
         [](Vector2 p) {
             // The hills are the tops of two large circles, kept within the box that matches the
             // frame's inner edge (48 - 4 by 40 - 4).
             const float hills =
                 std::max(std::min(Circle(p, {46, 10}, 40), Circle(p, {92, 4}, 34)), Box(p, c, {44, 36}));
             return std::min({BoxOutline(p, c, {48, 40}, 0, 8), hills, Circle(p, {88, 84}, 10)});
         }},
        // Two beamed notes.
        {"Music",
         [](Vector2 p) {
             return std::min({Circle(p, {40, 34}, 14), Circle(p, {90, 44}, 14),
                              Segment(p, {52, 36}, {52, 104}, 8), Segment(p, {102, 46}, {102, 114}, 8),
                              Segment(p, {52, 100}, {102, 110}, 12)});
         }},
        // A globe: its rim, the equator and a meridian.
        {"Globe",
         [](Vector2 p) {
             const Vector2 d = (p - c) / Vector2{0.45f, 1};
             return std::min({Ring(p, c, 46, 8), Segment(p, {18, 64}, {110, 64}, 6),
                              std::abs(glm::length(d) - 46) * 0.45f - 3});
         }},
        // A cup on a stand.
        {"Trophy",
         [](Vector2 p) {
             // The second term cuts the circle flat at y 110, below its top at 118.
             const float cup = std::max(Circle(p, {64, 84}, 34), p.y - 110);
             return std::min({cup, Ring(p, {30, 88}, 14, 6), Ring(p, {98, 88}, 14, 6),
                              Segment(p, {64, 50}, {64, 30}, 10), Box(p, {64, 24}, {26, 7}, 0, 3)});
         }},
        // A game pad with its cross and two buttons.
        {"Gamepad",
         [](Vector2 p) {
             const float pad = Box(p, c, {54, 30}, 0, 22);
             const float keys = std::min({Box(p, {40, 64}, {14, 4}), Box(p, {40, 64}, {4, 14}),
                                          Circle(p, {84, 70}, 7), Circle(p, {98, 58}, 7)});
             return Cut(pad, keys);
         }},
        // A five-pointed star.
        {"Star",
         [](Vector2 p) {
             std::array<Vector2, 10> corners;
             for (size_t i = 0; i < corners.size(); ++i) {
                 // Starts straight up and steps 36 degrees, alternating tips at radius 60 with
                 // notches at 25.
                 const float a = glm::radians(90.f + 36.f * static_cast<float>(i));
                 corners[i] = Vector2{64, 60} + (i % 2 ? 25.f : 60.f) * Vector2{std::cos(a), std::sin(a)};
             }
             return Polygon(p, corners);
         }},
        // An empty battery lying on its side.
        {"Battery",
         [](Vector2 p) {
             // The outline reaches x 106 and the terminal starts at 104, so they join.
             return std::min(BoxOutline(p, {58, 64}, {44, 26}, 0, 8), Box(p, {110, 64}, {6, 12}, 0, 2));
         }},
        {"Down",
         [](Vector2 p) {
             return Head(p, {64, 40}, {0, -1}, 32, 16);
         }},
    };
    return shapes;
}

// Initialised for its side effect. Each loader keeps its own copy of the shape, and nothing is
// drawn until a loader runs. Register is called during static initialisation, so it must work that
// early.
const bool registered = [] {
    for (const auto& [name, shape] : Shapes())
        Resources::Register<Texture>("Icons/" + name, [s = shape] { return Draw(s); });
    return true;
}();

}  // namespace

std::shared_ptr<Texture> Get(const std::string& name) {
    (void)registered;
    // Stops unknown names here, so that Load is asked only for paths from the table.
    if (!Shapes().contains(name)) return nullptr;
    return Resources::Load<Texture>("Icons/" + name);
}

}  // namespace tv::Icons
