// A race loop measured along its line: wrapping both ways, sides to the right of the heading,
// corners cut, and stretches of roads joined into one loop.
#include "content/scenes/maps/RaceLoop.h"

#include <gtest/gtest.h>

namespace maps {
namespace {

float Yaw(const Quaternion& q) { return glm::degrees(glm::eulerAngles(q).y); }

TEST(RaceLoop, ASquareWithCutCornersWrapsRound) {
    // 100 m sides, counter-clockwise seen from above, each corner cut 10 m back.
    const RaceLoop loop = RaceLoop::Through({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, 10);
    const float cut = std::sqrt(200.f);
    EXPECT_NEAR(loop.length(), 4 * (80 + cut), 0.01f);
    const struct {
        float along, side;
        Vector3 at;
    } cases[] = {
        {0, 0, {10, 0, 0}},                         // the start: where the first corner's cut begins
        {cut + 30, 0, {0, 0, 40}},                  // up the first side, heading +z
        {cut + 30, 3, {3, 0, 40}},                  // the right of +z is +x
        {loop.length() + cut + 30, 0, {0, 0, 40}},  // past the end it goes round again
        {-30, 0, {40, 0, 0}},                       // before the start: the last side, heading -x
    };
    for (const auto& c : cases) {
        const LoopPose p = loop.At(c.along, c.side);
        EXPECT_NEAR(glm::length(p.position - c.at), 0, 0.01f) << c.along << " " << c.side;
    }
    EXPECT_NEAR(Yaw(loop.At(cut + 30).rotation), 0, 0.01f);
}

TEST(RaceLoop, PiecesOfRoadsCloseIntoOneLoop) {
    RoadNetwork roads;
    const int ring = roads.Add({{0, 0}, {0, 100}, {100, 100}, {100, 0}}, 10, true);
    const int cross = roads.Add({{0, 50}, {100, 50}}, 10);
    MapTerrain flat(200, 4);
    roads.FitTo(flat);
    // Up the ring's west side to the cross road, across it, and down the ring back to the start.
    const RaceLoop half =
        RaceLoop::OfPieces(roads, {{cross, {0, 50}, {100, 50}}, {ring, {100, 50}, {0, 50}, true}});
    const RaceLoop whole = RaceLoop::OfRoad(roads, ring);
    EXPECT_GT(half.length(), 0.4f * whole.length());
    EXPECT_LT(half.length(), 0.8f * whole.length());
    EXPECT_NEAR(half.At(0).position.x, 0, 2);
    EXPECT_NEAR(half.At(0).position.z, 50, 2);
}

}  // namespace
}  // namespace maps
