/*
 * Turns roads or corner points into one closed polyline and answers where a point so many metres
 * along it lies and which way it heads. The three builders only fill points_; each must end with
 * Close, which repeats the first point and sums the lengths that At searches. Between points the
 * line is straight, so the heading changes in steps.
 */
#include "content/scenes/maps/RaceLoop.h"

#include <algorithm>
#include <cmath>

namespace maps {

RaceLoop RaceLoop::OfRoad(const RoadNetwork& roads, int road, float step) {
    RaceLoop loop;
    const int n = std::max(3, static_cast<int>(roads.length(road) / step));
    for (int i = 0; i < n; ++i)
        loop.points_.push_back(roads.PointAlong(road, static_cast<float>(i) / static_cast<float>(n)));
    loop.Close();
    return loop;
}

namespace {

// The fraction of the road's length whose centre-line point lies nearest `p` (to 1/2000).
float FractionNear(const RoadNetwork& roads, int road, const Vector2& p) {
    constexpr int kSamples = 2000;
    float best = 0, nearest = 1e30f;
    for (int i = 0; i <= kSamples; ++i) {
        const float f = static_cast<float>(i) / kSamples;
        const Vector3 q = roads.PointAlong(road, f);
        const float d = glm::length(Vector2{q.x, q.z} - p);
        if (d < nearest) nearest = d, best = f;
    }
    return best;
}

}  // namespace

RaceLoop RaceLoop::OfPieces(const RoadNetwork& roads, const std::vector<RoadPiece>& pieces, float step) {
    RaceLoop loop;
    for (const RoadPiece& piece : pieces) {
        const float from = FractionNear(roads, piece.road, piece.from);
        float to = FractionNear(roads, piece.road, piece.to);
        // On a loop road a stretch may cross the road's start: 0.9 to 0.1 becomes 0.9 to 1.1, and
        // the sampling below takes the 1 off again past the end. Without this it would run
        // backwards the long way round.
        if (piece.loopRoad && to < from) to += 1;
        const int n = std::max(2, static_cast<int>(std::abs(to - from) * roads.length(piece.road) / step));
        // Each piece stops short of its end: the next one starts there.
        for (int i = 0; i < n; ++i) {
            const float f = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
            loop.points_.push_back(roads.PointAlong(piece.road, f > 1 ? f - 1 : f));
        }
    }
    loop.Close();
    return loop;
}

RaceLoop RaceLoop::Through(const std::vector<Vector3>& corners, float round) {
    RaceLoop loop;
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector3 c = corners[i], prev = corners[(i + n - 1) % n], next = corners[(i + 1) % n];
        loop.points_.push_back(c + glm::normalize(prev - c) * round);
        loop.points_.push_back(c + glm::normalize(next - c) * round);
    }
    loop.Close();
    return loop;
}

void RaceLoop::Close() {
    if (points_.empty()) return;
    points_.push_back(points_.front());
    distance_.assign(1, 0.f);
    for (size_t i = 1; i < points_.size(); ++i)
        distance_.push_back(distance_.back() + glm::length(points_[i] - points_[i - 1]));
}

LoopPose RaceLoop::At(float along, float side) const {
    const float len = length();
    if (len <= 0) return {points_.empty() ? Vector3{0, 0, 0} : points_.front(), Quaternion{1, 0, 0, 0}};
    // The double fmod brings negative distances into range: -10 on a loop of 100 gives 90, and 100
    // gives 0.
    const float want = std::fmod(std::fmod(along, len) + len, len);
    const auto it = std::upper_bound(distance_.begin(), distance_.end(), want);
    // upper_bound finds the first point beyond want, so the segment starts one earlier; the clamp
    // keeps s + 1 a valid index.
    const size_t s =
        std::clamp<size_t>(static_cast<size_t>(it - distance_.begin()), 1, points_.size() - 1) - 1;
    const Vector3 a = points_[s], b = points_[s + 1];
    const float span = distance_[s + 1] - distance_[s];
    const float t = span > 0 ? (want - distance_[s]) / span : 0.f;
    const Vector3 d = b - a;
    // Heading along +z gives right = +x; it stays level even where the road climbs.
    const Vector3 right = glm::normalize(Vector3{d.z, 0, -d.x});
    return {a + d * t + right * side, Euler(0, glm::degrees(std::atan2(d.x, d.z)), 0)};
}

}  // namespace maps
