/*
 * Turns control points into drivable roads in three stages that share the list of roads. Add
 * resamples a curve into points with running distances and boxes for quick searches; FitTo then
 * gives those points heights and reshapes the terrain to match; Build finally lays meshes on the
 * reshaped ground. Roads must be added before FitTo, since heights stay 0 until it runs and Build
 * reads the terrain, not the stored heights. The position queries read the stored points and
 * heights, while the nearest-edge search needs no heights. In a Vector2 here, y holds the world z.
 */
#include "content/scenes/maps/RoadNetwork.h"

#include "content/scenes/maps/MapMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace maps {
namespace {

constexpr float kStep = 3;  // metres between centre-line points

// The curve passes through p1 at t = 0 and p2 at t = 1, so a road really goes through its control
// points; p0 and p3 only shape the tangents there.
Vector2 CatmullRom(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

// Projects p onto the line through a and b and clamps to the segment. t comes back as the fraction
// from a to b, which callers use to interpolate heights. A segment of no length gives t = 0, so
// the result is the distance to a instead of a division by zero.
float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b, float& t) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::distance(p, a + ab * t);
}

// A quarter turn clockwise seen from above: heading +z, {0, 1}, gives +x, {1, 0}.
Vector2 Right(const Vector2& dir) { return {dir.y, -dir.x}; }

// Eases the steep stretches of a height profile to kMaxGrade, keeping both ends where they
// meet other roads: the climb is limited from the start, and what that leaves at the far end is
// spread evenly along the road. The ground is then cut or filled to it.
void LimitGrade(std::vector<float>& h, const std::vector<float>& along) {
    constexpr float kMaxGrade = 0.12f;
    // With two points both ends are fixed and nothing lies between them to ease; a road of no
    // length would divide by zero below.
    if (h.size() < 3 || !(along.back() > 0)) return;
    const float end = h.back();
    // Runs forward because each point is held to the already limited one before it. Heights 0, 0,
    // 3 at 0, 3 and 6 m allow a rise of 0.36 m per step and become 0, 0, 0.36.
    for (size_t i = 1; i < h.size(); ++i) {
        const float rise = kMaxGrade * (along[i] - along[i - 1]);
        h[i] = std::clamp(h[i], h[i - 1] - rise, h[i - 1] + rise);
    }
    // In that example the miss is 2.64 m: the middle point gains half of it, 1.32, and the last
    // returns to exactly 3. The first point is never moved. The correction adds the same grade,
    // miss over length, to the whole road.
    const float miss = end - h.back();
    for (size_t i = 1; i < h.size(); ++i) h[i] += miss * along[i] / along.back();
}

}  // namespace

int RoadNetwork::Add(const std::vector<Vector2>& control, float width, bool loop) {
    const int n = static_cast<int>(control.size());
    // Written as a negated comparison so that a NaN width is refused too.
    if (n < 2 || !(width > 0)) {
        Log::Error("road: needs two control points and a width, got {} points, {} m", n, width);
        return -1;
    }
    Road road;
    road.width = width;
    // The curve needs a neighbour on both sides of a span. A loop wraps round, so cp(-1) is the
    // last control point; an open road repeats its end point instead.
    auto cp = [&](int i) {
        if (loop) return control[static_cast<size_t>((i % n + n) % n)];
        return control[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    const int spans = loop ? n : n - 1;
    for (int s = 0; s < spans; ++s) {
        // Rounds up, so points lie at most about kStep apart on the straight: a 50 m span gets 17
        // steps of 2.94 m. Coinciding control points still get one step.
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(cp(s), cp(s + 1)) / kStep)));
        for (int k = 0; k < steps; ++k)
            road.points.push_back(
                CatmullRom(cp(s - 1), cp(s), cp(s + 1), cp(s + 2), static_cast<float>(k) / steps));
    }
    // The spans above stop short of t = 1, because the next span starts with that point, so the
    // very last one is added here. For a loop it is control point 0 again, which closes the ring
    // with coinciding first and last points.
    road.points.push_back(cp(spans));
    road.distance.push_back(0);
    for (size_t i = 1; i < road.points.size(); ++i)
        road.distance.push_back(road.distance.back() + glm::distance(road.points[i - 1], road.points[i]));
    road.heights.assign(road.points.size(), 0.f);
    // Neighbouring boxes share a point, so the segment between two runs is not lost: 40 points
    // give runs 0 to 16, 16 to 32 and 32 to 39. Closest relies on chunk c starting at segment c *
    // kChunk.
    for (size_t first = 0; first + 1 < road.points.size(); first += kChunk) {
        Vector2 lo = road.points[first], hi = lo;
        for (size_t i = first; i <= std::min(first + kChunk, road.points.size() - 1); ++i) {
            lo = glm::min(lo, road.points[i]);
            hi = glm::max(hi, road.points[i]);
        }
        road.chunks.emplace_back(lo, hi);
    }
    roads_.push_back(std::move(road));
    return count() - 1;
}

void RoadNetwork::FitTo(MapTerrain& terrain, float smoothing) {
    for (Road& road : roads_) {
        const size_t n = road.points.size();
        std::vector<float> raw(n);
        for (size_t i = 0; i < n; ++i) raw[i] = terrain.HeightAt(road.points[i].x, road.points[i].y);
        // Points taken on either side of the middle one: 40 m of smoothing gives 6, an average
        // over 13 points.
        const long window = std::max(0, static_cast<int>(smoothing / kStep / 2));
        for (size_t i = 0; i < n; ++i) {
            // The window narrows towards the ends, so a road meets the one it starts from at
            // that road's height, without a step.
            const long reach = std::min({window, static_cast<long>(i), static_cast<long>(n - 1 - i)});
            float sum = 0;
            for (long k = -reach; k <= reach; ++k) sum += raw[static_cast<size_t>(static_cast<long>(i) + k)];
            road.heights[i] = sum / static_cast<float>(2 * reach + 1);
        }
        // Must come before the levelling, which cuts and fills the ground to these heights.
        LimitGrade(road.heights, road.distance);
        // Level the ground across the road and its shoulders, blending back further out.
        // Flat a cell and a half past the edges: a ground triangle reaching over the road has all
        // its corners on the level.
        const float flat = road.width / 2 + 1.5f * terrain.cellSize(), blend = 14;
        // For each ground sample, the distance to the closest segment of this road and the road's
        // height there. Collecting these first means a sample near several segments is blended
        // once, with the closest, instead of once per segment.
        std::vector<float> best(static_cast<size_t>(terrain.samples() * terrain.samples()),
                                std::numeric_limits<float>::max());
        std::vector<float> height(best.size(), 0.f);
        for (size_t s = 0; s + 1 < n; ++s) {
            const Vector2 a = road.points[s], b = road.points[s + 1];
            int i0, j0, i1, j1;
            // A circle round the segment's middle that holds whatever lies within flat + blend of
            // it, so the inner loops visit just the nearby samples.
            terrain.Range((a + b) * 0.5f, glm::distance(a, b) / 2 + flat + blend, i0, j0, i1, j1);
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    float t;
                    const float d = SegmentDistance(terrain.PointOf(i, j), a, b, t);
                    const size_t k = static_cast<size_t>(j * terrain.samples() + i);
                    if (d >= best[k]) continue;
                    best[k] = d;
                    height[k] = road.heights[s] + (road.heights[s + 1] - road.heights[s]) * t;
                }
        }
        for (int j = 0; j < terrain.samples(); ++j)
            for (int i = 0; i < terrain.samples(); ++i) {
                const size_t k = static_cast<size_t>(j * terrain.samples() + i);
                // Samples that no segment reached still hold the float maximum and drop out here
                // as well.
                if (best[k] > flat + blend) continue;
                // The weight is 1 up to flat and falls smoothly to 0 at flat + blend, so the
                // levelled strip runs into the untouched ground without an edge.
                terrain.Blend(i, j, height[k], 1 - SmoothStep(flat, flat + blend, best[k]));
            }
    }
}

// Without a road to search, the result is the float maximum and road -1. Passing -1 as skipRoad
// leaves no road out.
RoadNetwork::Nearest RoadNetwork::Closest(const Vector2& p, int skipRoad) const {
    Nearest best{std::numeric_limits<float>::max(), -1};
    for (int r = 0; r < count(); ++r) {
        if (r == skipRoad) continue;
        const Road& road = roads_[static_cast<size_t>(r)];
        for (size_t c = 0; c < road.chunks.size(); ++c) {
            // A run of the road whose box, widened by what is already nearer, leaves the point
            // out cannot be nearer.
            const auto& [lo, hi] = road.chunks[c];
            // On a road the best distance is negative and tightens the search: with -2 found, a 10
            // m wide road matters only within 3 m of its centre line. The cap keeps the starting
            // float maximum out of the box arithmetic.
            const float reach = road.width / 2 + std::min(best.distance, 1e6f);
            if (p.x < lo.x - reach || p.x > hi.x + reach || p.y < lo.y - reach || p.y > hi.y + reach)
                continue;
            // There is one segment fewer than points, so the last run may end early.
            const size_t end = std::min((c + 1) * kChunk, road.points.size() - 1);
            for (size_t s = c * kChunk; s < end; ++s) {
                float t;
                const float d = SegmentDistance(p, road.points[s], road.points[s + 1], t) - road.width / 2;
                if (d < best.distance) best = {d, r};
            }
        }
    }
    return best;
}

float RoadNetwork::DistanceToEdge(const Vector2& p) const { return Closest(p, -1).distance; }

// Finds the segment by distance travelled, not by point count, as points are unevenly spaced. With
// distances 0, 3, 6, 9 and fraction 0.5, want is 4.5, which gives segment 1 and t = 0.5. Fraction
// 1 finds no larger distance, so the clamp picks the last segment with t = 1. Fractions outside 0
// to 1 stop at the ends, on loops too.
void RoadNetwork::Locate(const Road& r, float fraction, int& segment, float& t) const {
    const float want = std::clamp(fraction, 0.f, 1.f) * r.distance.back();
    const auto it = std::upper_bound(r.distance.begin(), r.distance.end(), want);
    segment =
        std::clamp(static_cast<int>(it - r.distance.begin()) - 1, 0, static_cast<int>(r.points.size()) - 2);
    const float len = r.distance[static_cast<size_t>(segment) + 1] - r.distance[static_cast<size_t>(segment)];
    t = len > 0 ? (want - r.distance[static_cast<size_t>(segment)]) / len : 0.f;
}

Vector3 RoadNetwork::PointAlong(int road, float fraction, float side) const {
    if (!Valid(road)) return Vec3::zero;
    const Road& r = roads_[static_cast<size_t>(road)];
    int s;
    float t;
    Locate(r, fraction, s, t);
    const Vector2 a = r.points[static_cast<size_t>(s)], b = r.points[static_cast<size_t>(s) + 1];
    // The offset is square to this one segment, and the height below is that of the centre line
    // whatever the offset.
    const Vector2 p = a + (b - a) * t + Right(glm::normalize(b - a)) * side;
    const float h = r.heights[static_cast<size_t>(s)] +
                    (r.heights[static_cast<size_t>(s) + 1] - r.heights[static_cast<size_t>(s)]) * t;
    return {p.x, h + kLift, p.y};
}

float RoadNetwork::HeadingAlong(int road, float fraction) const {
    if (!Valid(road)) return 0;
    const Road& r = roads_[static_cast<size_t>(road)];
    int s;
    float t;
    Locate(r, fraction, s, t);
    const Vector2 d = r.points[static_cast<size_t>(s) + 1] - r.points[static_cast<size_t>(s)];
    // The arguments are x before z, so 0 degrees points along +z and 90 along +x. The heading is
    // constant within a segment and changes at its points.
    return glm::degrees(std::atan2(d.x, d.y));
}

GameObject* RoadNetwork::Build(const MapTerrain& terrain, const RoadLook& look) const {
    MapMesh surface, lines;
    // Reads the height at the exact spot, so points beside the centre line follow the ground under
    // them.
    auto lifted = [&](const Vector2& p, float lift) {
        return Vector3{p.x, terrain.HeightAt(p.x, p.y) + lift, p.y};
    };
    for (int r = 0; r < count(); ++r) {
        const Road& road = roads_[static_cast<size_t>(r)];
        const float hw = road.width / 2;
        // A point's across-road frame: the right-hand direction averaged with the neighbours'.
        auto right = [&](size_t i) {
            const Vector2 a = road.points[i == 0 ? 0 : i - 1];
            const Vector2 b = road.points[std::min(i + 1, road.points.size() - 1)];
            return Right(glm::normalize(b - a));
        };
        auto onRoad = [&](size_t i, float side, float lift) {
            return lifted(road.points[i] + right(i) * side, lift);
        };
        for (size_t i = 0; i + 1 < road.points.size(); ++i) {
            // Four strips across, so the surface follows the ground's folds under a wide road.
            constexpr int kStrips = 4;
            for (int k = 0; k < kStrips; ++k) {
                const float a = -hw + road.width * static_cast<float>(k) / kStrips;
                const float b = -hw + road.width * static_cast<float>(k + 1) / kStrips;
                surface.Quad(onRoad(i, a, kLift), onRoad(i + 1, a, kLift), onRoad(i + 1, b, kLift),
                             onRoad(i, b, kLift), look.asphalt);
            }
            for (const float s : {-1.f, 1.f}) {
                // Shoulders slope from the road's edge to just under the ground, so wheels roll off
                // and on; none where they would lie over another road's surface.
                const Vector2 shoulder = (road.points[i] + road.points[i + 1]) * 0.5f +
                                         (right(i) + right(i + 1)) * (0.5f * s * (hw + 0.6f));
                // The shoulder is 1.2 m wide and tested along its middle, so 0.6 m is half its
                // width. The road itself is skipped, or it would be found every time.
                if (Closest(shoulder, r).distance < 0.6f) continue;
                surface.Quad(onRoad(i, s * hw, kLift), onRoad(i + 1, s * hw, kLift),
                             onRoad(i + 1, s * (hw + 1.2f), -0.08f), onRoad(i, s * (hw + 1.2f), -0.08f),
                             look.shoulder);
            }
            // Painted lines stop where another road crosses.
            const Vector2 mid = (road.points[i] + road.points[i + 1]) * 0.5f;
            // Comes after the surface and shoulders, so a crossing loses just its paint.
            if (Closest(mid, r).distance < 1) continue;
            auto stripe = [&](float side, float halfWidth, const Color& c) {
                // Paint lies 3 cm above the asphalt so the two surfaces do not flicker through
                // each other.
                lines.Quad(onRoad(i, side - halfWidth, kLift + 0.03f),
                           onRoad(i + 1, side - halfWidth, kLift + 0.03f),
                           onRoad(i + 1, side + halfWidth, kLift + 0.03f),
                           onRoad(i, side + halfWidth, kLift + 0.03f), c);
            };
            // Two segments painted, two left bare: dashes and gaps of about 6 m each.
            if ((i / 2) % 2 == 0) stripe(0, 0.12f, look.centreLine);
            if (look.edgeLines)
                for (const float s : {-1.f, 1.f}) stripe(s * (hw - 0.5f), 0.1f, look.line);
        }
    }
    GameObject* roads = GameObject::Create("Roads");
    auto mesh = DrawOnly(surface.Finish(look.cellSize));
    roads->AddComponent<MeshRenderer>(mesh, std::make_shared<Material>("Lit"))->castShadows = false;
    // The collider is made from the road surface with its shoulders; the painted lines are a
    // separate mesh and stay out of it.
    roads->AddComponent<MeshCollider>()->SetSharedMesh(SolidCopy(*mesh));
    GameObject::Create("RoadLines", roads->transform())
        ->AddComponent<MeshRenderer>(DrawOnly(lines.Finish(look.cellSize)), std::make_shared<Material>("Lit"))
        ->castShadows = false;
    return roads;
}

}  // namespace maps
